#pragma once

#include "ads/rules/AdContracts.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::game {

/// Reads the store's part of the user settings at every call, so it changes as soon as the player pays.
class PayingUserProvider final : public ads::IPayingUserProvider
{
public:
    explicit PayingUserProvider(Ref<player_state::IUserSettings> userSettings) : userSettings(std::move(userSettings))
    {}

    bool IsPayingUser() const override;

private:
    Ref<player_state::IUserSettings> userSettings;
};

/// Publishes the IPayingUserProvider.
foundation::SystemBuilder PayingUserProviderSystemBuilder();

/// Through the audio manager.
class MusicControlProvider final : public ads::IMusicControlProvider
{
public:
    void PauseMusic() override;
    void ResumeMusic() override;
};

} // namespace fizzmere::game
