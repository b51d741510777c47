#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {

/// The parts from which popups are put together.
void RegisterPopupWidgetTypes(TypeModule& module);

} // namespace fizzmere::popups
