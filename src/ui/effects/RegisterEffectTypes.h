#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {

/// The small components that colour, move or fit widgets.
void RegisterEffectTypes(TypeModule& module);

} // namespace fizzmere::ui
