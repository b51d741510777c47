#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::popups {

void RegisterDialogTypes(TypeModule& module);

} // namespace fizzmere::popups
