#pragma once

#include "events/level_dash/LevelDashViewController.h"
#include "map/avatars/MapAvatarController.h"

namespace fizzmere::board {
class IGameEventManager;
struct GameEvent;
} // namespace fizzmere::board

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::map {
class IUserImagesUpdater;
}

namespace fizzmere::player_state {
class IInventoryManager;
}

namespace fizzmere::game {

/// The dash's progress numbers, configuration, prizes and reminder text, and its signal of a newly completed level.
class LevelDashDataProvider : public events::ILevelDashDataProvider
{
public:
    LevelDashDataProvider(Ref<board::IGameEventManager> gameEvents, Ref<level::IMainProgression> progression,
                          Ref<runtime::IConfigGetter<events::LevelDashConfig>> configGetter,
                          Ref<player_state::IInventoryManager> inventory);

    int FarthestCompletedLevelHumanNumber() const override;
    int FarthestUnlockedLevelHumanNumber() const override;
    int MaxAvailableLevelHumanNumber() const override;
    runtime::ConfigSection<events::LevelDashConfig> Config() const override;
    /// Each item in order, tagged "LevelDash".
    void ClaimReward(const std::optional<events::LevelDashConfig::Reward>& reward) override;
    /// "There are only 1.5 hours left of the Level Dash!", without a greeting.
    std::string GetTextForNotification(TimeSpan timeLeft,
                                       const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

private:
    void OnGameEvent(const board::GameEvent& event);

    Ref<board::IGameEventManager> gameEvents;
    Ref<level::IMainProgression> progression;
    Ref<runtime::IConfigGetter<events::LevelDashConfig>> configGetter;
    Ref<player_state::IInventoryManager> inventory;
};

/// The dash's reward views and the filling of a leaderboard row.
class LevelDashViewProvider : public events::ILevelDashViewProvider
{
public:
    LevelDashViewProvider(Ref<accounts::IAccount> account, Ref<map::IUserImagesUpdater> userImagesUpdater);

    Routine ShowRewardView(events::LevelDashConfig::Reward reward) override;
    /// A message box; the prize is paid and shown elsewhere.
    Routine ShowRewardViewForPreviousLevelDash(int rank, events::LevelDashConfig::Reward reward) override;
    void InitializeLeaderboardItem(const events::LevelDashEntry& entry, const Weak<SceneObject>& row) override;

private:
    Ref<accounts::IAccount> account;
    Ref<map::IUserImagesUpdater> userImagesUpdater;
};

/// The other members of the player's group, friends excepted, on the dots of their farthest levels. The list is taken
/// once, when the map sets up its avatars.
class MainMapLevelDashAvatarsInfoProvider : public map::MapAvatarController::IAvatarsInfoProvider
{
public:
    explicit MainMapLevelDashAvatarsInfoProvider(Ref<events::LevelDashManager> manager);

    int GetAvatarsCount() const override { return static_cast<int>(entriesWithoutFriends.size()); }
    int GetDotIndexForAvatar(int index) const override;
    int GetAvatarFrameTemplateIndex() const override { return 1; }
    int GetExtraAvatarFrameTemplateIndex() const override { return 1; }
    std::optional<accounts::CloudUser> GetCloudUser(int index) const override;
    std::string GetDeviceId(int index) const override;

private:
    Ref<events::LevelDashManager> manager;
    std::vector<events::LevelDashEntry> entriesWithoutFriends;
};

} // namespace fizzmere::game
