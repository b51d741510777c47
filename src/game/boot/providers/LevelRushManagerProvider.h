#pragma once

#include "engine/scene/SceneObject.h"
#include "events/level_rush/LevelRushManager.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::level {
class ILevelDatabaseCollection;
class LevelDatabase;
} // namespace fizzmere::level

namespace fizzmere::meta {
class NotificationManager;
}

namespace fizzmere::player_state {
class IInventoryManager;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// The level rush's way to the game: its views, the presents on the main map with their drop, the rewards' items and
/// the text of its reminders.
class LevelRushManagerProvider : public events::ILevelRushManagerProvider
{
public:
    static constexpr char PresentTemplate[] = "LevelRush/LevelRushPresent";

    LevelRushManagerProvider(Ref<level::ILevelDatabaseCollection> levelDatabases, Ref<ui::UIViewManager> viewManager,
                             Ref<player_state::IInventoryManager> inventoryManager,
                             Ref<runtime::IConfigGetter<events::LevelRushConfig>> configGetter,
                             Ref<meta::NotificationManager> notificationManager);
    ~LevelRushManagerProvider() override;

    int MaxAvailableLevelIndex() const override;
    Routine ShowLevelRushEndedView() override;
    /// The input stays off while the presents drop, and comes back however the drop ends.
    Routine ShowLevelRushStartedView(bool isReminder) override;
    void ShowPresentInfoView(int rewardIndex) override;
    /// Also stops a running drop.
    void DestroyAllPresents() override;
    Routine ClaimReward(events::LevelRushConfig::Reward reward) override;
    /// Throws when the main map is not shown.
    Weak<events::LevelRushPresent> SpawnPresent(const events::LevelRushConfig::Reward& reward) override;
    int GetHumanNumberFromLevelIndex(int levelIndex) const override;
    std::string GetTextForNotification(TimeSpan timeLeft,
                                       const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    Routine DropPresents(std::vector<Weak<events::LevelRushPresent>> presents);
    std::string GetSkinNameForReward(const events::LevelRushConfig::Reward& reward) const;

    const Ref<Fiber>& AnimationFiber() const { return animationFiber; }
    int NumberOfPresents() const { return static_cast<int>(presentObjects.size()); }

private:
    static Ref<events::LevelRushManager> Manager();
    Ref<level::LevelDatabase> MainLevelDatabase() const;

    Ref<level::ILevelDatabaseCollection> levelDatabases;
    Ref<ui::UIViewManager> viewManager;
    Ref<player_state::IInventoryManager> inventoryManager;
    Ref<runtime::IConfigGetter<events::LevelRushConfig>> configGetter;
    Ref<meta::NotificationManager> notificationManager;
    Ref<Fiber> animationFiber = New<Fiber>();
    std::vector<Weak<SceneObject>> presentObjects;
};

} // namespace fizzmere::game
