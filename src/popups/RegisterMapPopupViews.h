#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {

/// The popups that open over the map: lives, settings and gates.
void RegisterMapPopupViews(TypeModule& module);

} // namespace fizzmere::popups
