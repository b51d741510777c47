#pragma once

#include "events/treasure_hunt/TreasureHuntManager.h"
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

/// The treasure hunt's way to the game: its configuration, its chest, its views and the switches between the main
/// map and the hunt's map. It keeps no state of its own.
class TreasureHuntProvider : public events::ITreasureHuntProvider
{
public:
    TreasureHuntProvider(Ref<player_state::IInventoryManager> inventoryManager,
                         Ref<meta::NotificationManager> notificationManager, Ref<ui::UIViewManager> viewManager,
                         Ref<RiroraVava::IUserSettings> userSettings,
                         Ref<runtime::IConfigGetter<events::TreasureHuntConfig>> configGetter);

    /// The current configuration; defaults without one.
    events::TreasureHuntConfig Config() const override;
    level::LevelAccomplishment NewLevelAccomplishment() override { return {}; }

    /// The items are in the inventory before the reward view shows.
    Routine ClaimReward(std::vector<player_state::ItemAmount> rewards) override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    /// Both return before the switch has happened.
    void SwitchToFeatureMapView() override;
    void SwitchToMainMapView() override;
    Routine ShowFeatureEndedView() override;
    /// True only when the view closed with 1, which its buttons never do.
    Routine ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult) override;
    Routine ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult) override;
    void Save() override;

    Routine ShowEventStartView(bool startSessionPopup);
    Routine ShowEventEndedView();

private:
    Routine ShowRewardInfo(bool startSessionPopup, Ref<EnumeratorResult<bool>> viewClosingResult);

    Ref<player_state::IInventoryManager> inventoryManager;
    Ref<meta::NotificationManager> notificationManager;
    Ref<ui::UIViewManager> viewManager;
    Ref<RiroraVava::IUserSettings> userSettings;
    Ref<runtime::IConfigGetter<events::TreasureHuntConfig>> configGetter;
};

} // namespace fizzmere::game
