#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::game {

/// Describes the game's own types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

/// Fills the global registry with the types of every folder, once.
void RegisterAllTypes();

} // namespace fizzmere::game
