#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {

/// The popups before, during and after a level: start, objective, pause, failure and continues.
void RegisterLevelPopupTypes(TypeModule& module);

} // namespace fizzmere::popups
