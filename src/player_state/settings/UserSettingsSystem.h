#pragma once

// Brings the player's settings into the game at boot, and describes their types.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {

foundation::SystemBuilder UserSettingsSystemBuilder();

void RegisterUserSettingsTypes(TypeModule& module);

} // namespace fizzmere::player_state
