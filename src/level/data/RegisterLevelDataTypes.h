#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::level {

/// The levels and their assets, metadata, layouts, goals and tutorials, as level files store them.
void RegisterLevelDataTypes(TypeModule& module);

} // namespace fizzmere::level
