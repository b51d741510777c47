#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

void RegisterElementTypes(TypeModule& module);

} // namespace fizzmere::map
