#pragma once

#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "game/boot/RiroraVava.h"

namespace fizzmere::meta {
class NotificationManager;
}

namespace fizzmere::player_state {
class IInventoryManager;
}

namespace fizzmere::runtime {
template <class T>
class IConfigGetter;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// The one-life challenge's way to the game: its configuration, its rewards, its views and the switches between the
/// main map and the challenge's map. It keeps no state of its own.
class OneLifeChallengeProvider : public events::IOneLifeChallengeProvider
{
public:
    OneLifeChallengeProvider(Ref<player_state::IInventoryManager> inventoryManager, Ref<ui::UIViewManager> viewManager,
                             Ref<meta::NotificationManager> notificationManager,
                             Ref<RiroraVava::IUserSettings> userSettings,
                             Ref<runtime::IConfigGetter<events::OneLifeChallengeConfig>> configGetter);

    /// The current configuration; defaults without one.
    events::OneLifeChallengeConfig Config() const override;

    /// The items are in the inventory before the reward view shows.
    Routine ClaimReward() override;
    Routine ShowLevelResultView() override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    /// Both return before the switch has happened.
    void SwitchToFeatureMapView() override;
    void SwitchToMainMapView() override;
    Routine ShowFeatureEndedView() override;
    /// True only when the view closed through its button.
    Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult) override;
    Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult) override;
    void Save() override;

private:
    Routine ShowStartInfo(bool continuing, Ref<EnumeratorResult<bool>> viewClosingResult);

    Ref<player_state::IInventoryManager> inventoryManager;
    Ref<ui::UIViewManager> viewManager;
    Ref<meta::NotificationManager> notificationManager;
    Ref<RiroraVava::IUserSettings> userSettings;
    Ref<runtime::IConfigGetter<events::OneLifeChallengeConfig>> configGetter;
};

} // namespace fizzmere::game
