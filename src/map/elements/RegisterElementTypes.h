#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

/// The things on the map: level dots, gates, crates, power-up doodads and clouds.
void RegisterElementTypes(TypeModule& module);

} // namespace fizzmere::map
