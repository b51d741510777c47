#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::player_state {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::player_state
