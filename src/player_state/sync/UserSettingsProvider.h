#pragma once

#include "core/json/JsonTree.h"

// Brings the settings synchronization's dialogs into the game at boot, with what they tell of accounts and progress.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {

// What the provider's views need to know of the game.

class IUserSettingsProviderLoggedAccountNameGetter : public virtual Object
{
public:
    virtual std::string GetCurrentLoggedAccountName() const = 0;
};

class IUserSettingsProviderSettingsStateStringBuilder : public virtual Object
{
public:
    /// A few lines by which the player can recognize a game state.
    virtual std::string Build(const Ref<JsonMap>& privateSettings) const = 0;
};

/// Publishes the IUserSettingsProvider, and registers "IncompatibleVersionPlacement".
foundation::SystemBuilder UserSettingsProviderSystemBuilder();

} // namespace fizzmere::player_state
