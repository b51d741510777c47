#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

/// The buttons at the sides of the map.
void RegisterSideButtonTypes(TypeModule& module);

} // namespace fizzmere::map
