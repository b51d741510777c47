#pragma once

#include "events/treasure_hunt/TreasureHuntManager.h"
#include "game/boot/providers/MapEventProvider.h"

namespace fizzmere::game {

/// The treasure hunt's way to the game: its configuration, its chest, its views and the switches between the main
/// map and the hunt's map.
class TreasureHuntProvider : public MapEventProvider<events::ITreasureHuntProvider, events::TreasureHuntConfig>
{
public:
    TreasureHuntProvider(Ref<player_state::IInventoryManager> inventoryManager,
                         Ref<meta::NotificationManager> notificationManager, Ref<ui::UIViewManager> viewManager,
                         Ref<RiroraVava::IUserSettings> userSettings,
                         Ref<runtime::IConfigGetter<events::TreasureHuntConfig>> configGetter);

    level::LevelAccomplishment NewLevelAccomplishment() override { return {}; }

    /// The items are in the inventory before the reward view shows.
    Routine ClaimReward(std::vector<player_state::ItemAmount> rewards) override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    /// Returns before the switch has happened.
    void SwitchToFeatureMapView() override;
    Routine ShowFeatureEndedView() override;
    /// True only when the view closed with 1, which its buttons never do.
    Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult) override;
    Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult) override;

private:
    Routine ShowRewardInfo(bool startSessionPopup, Ref<EnumeratorResult<bool>> viewClosingResult);
};

} // namespace fizzmere::game
