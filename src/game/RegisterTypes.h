#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::game {

void RegisterTypes(TypeRegistry& registry);

/// Fills the global registry with the types of every folder, once.
void RegisterAllTypes();

} // namespace fizzmere::game
