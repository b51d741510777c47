#pragma once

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
