#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::player_state {

/// Describes the player state's types, which JSON, configuration, templates and the console look up by name.
void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::player_state
