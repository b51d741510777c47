#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {

/// Describes the entity JSON format. Levels are stored in it, so its names and keys never change.
void RegisterComponentTypes(TypeModule& module);

} // namespace fizzmere::board
