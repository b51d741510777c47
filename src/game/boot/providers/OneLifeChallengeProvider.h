#pragma once

#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "game/boot/providers/MapEventProvider.h"

namespace fizzmere::game {

/// The one-life challenge's way to the game: its configuration, its rewards, its views and the switches between the
/// main map and the challenge's map.
class OneLifeChallengeProvider
    : public MapEventProvider<events::IOneLifeChallengeProvider, events::OneLifeChallengeConfig>
{
public:
    OneLifeChallengeProvider(Ref<player_state::IInventoryManager> inventoryManager, Ref<ui::UIViewManager> viewManager,
                             Ref<meta::NotificationManager> notificationManager,
                             Ref<RiroraVava::IUserSettings> userSettings,
                             Ref<runtime::IConfigGetter<events::OneLifeChallengeConfig>> configGetter);

    /// The items are in the inventory before the reward view shows.
    Routine ClaimReward() override;
    Routine ShowLevelResultView() override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    /// Returns before the switch has happened.
    void SwitchToFeatureMapView() override;
    Routine ShowFeatureEndedView() override;
    /// True only when the view closed through its button.
    Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult) override;
    Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult) override;

private:
    Routine ShowStartInfo(bool continuing, Ref<EnumeratorResult<bool>> viewClosingResult);
};

} // namespace fizzmere::game
