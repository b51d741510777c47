#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {

void RegisterLevelPopupTypes(TypeModule& module);

} // namespace fizzmere::popups
