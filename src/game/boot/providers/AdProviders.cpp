/*
 * Answers the ads module's question whether the player pays, from the user settings, and lets it
 * pause and resume the game's music.
 */
#include "game/boot/providers/AdProviders.h"

#include "board_view/audio/AudioManager.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/PayingUser.h"

namespace fizzmere::game {

bool PayingUserProvider::IsPayingUser() const
{
    return userSettings->GetSettings<purchases::iap::PersistableState>()->isPayingUser;
}

foundation::SystemBuilder PayingUserProviderSystemBuilder()
{
    // The parameter names the service that the builder needs; the provider is made only when the
    // builder runs.
    return [](Ref<player_state::IUserSettings> userSettings) {
        return foundation::Publish<ads::IPayingUserProvider>(New<PayingUserProvider>(userSettings));
    };
}

void MusicControlProvider::PauseMusic()
{
    // One call serves both directions: true pauses, and false in ResumeMusic lets the music go on.
    board_view::AudioManager::Instance()->PauseMusic(true);
}

void MusicControlProvider::ResumeMusic()
{
    board_view::AudioManager::Instance()->PauseMusic(false);
}

} // namespace fizzmere::game
