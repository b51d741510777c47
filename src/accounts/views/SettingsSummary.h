#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

/// Publishes the texts with which the user-switch views describe an account and a game state.
foundation::SystemBuilder UserSettingsProviderClientSystemBuilder();

} // namespace fizzmere::accounts
