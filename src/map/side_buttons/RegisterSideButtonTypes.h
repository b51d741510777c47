#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

void RegisterSideButtonTypes(TypeModule& module);

} // namespace fizzmere::map
