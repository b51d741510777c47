#pragma once

// Brings the player's inventory into the game at boot, and describes its types.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {

foundation::SystemBuilder InventorySystemBuilder();

void RegisterInventoryTypes(TypeModule& module);

} // namespace fizzmere::player_state
