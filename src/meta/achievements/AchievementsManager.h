#pragma once

#include "core/OrderedMap.h"
#include "meta/achievements/IAchievementsManager.h"
#include "player_state/settings/SettingsPart.h"
#include "player_state/shop/ManagerWithMetaData.h"
#include "runtime/configuration/ConfigGetter.h"

#include <unordered_map>

// The player's achievements, counted from the game's events.

namespace fizzmere {
class FiberRunner;
class TypeModule;
class Routine;
} // namespace fizzmere

namespace fizzmere::board {
class IGameEventManager;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {
class IUserSettings;
template <class T>
class IUserSettingsGetter;
} // namespace fizzmere::player_state

namespace fizzmere::meta {

class AchievementAsset;

struct AchievementsConfig
{
    /// Carried for the features that ask; the manager itself does not use it.
    int levelRequiredForNotification = 0;
    std::vector<AchievementReward> rewards;
};

/// Counts the game's events into the achievements that name them, and announces each completion.
class AchievementsManager : public IAchievementsManager, public player_state::ManagerWithMetaData<AchievementAsset>
{
public:
    /// The player's progress. Merging never loses any.
    struct PersistableState : player_state::SettingsPart<PersistableState>
    {
        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        OrderedMap<std::string, int> progressions;
        OrderedMap<std::string, bool> claimed;
    };

    /// Shows what the manager announces.
    class IAchievementsHelper : public virtual Object
    {
    public:
        /// The announcement of one completion, which waits for those before it.
        virtual Routine QueueNotificationView(Ref<AchievementAsset> achievement) = 0;
    };

    AchievementsManager(Ref<board::IGameEventManager> gameEvents, Ref<IAchievementsHelper> helper,
                        Ref<runtime::IConfigGetter<AchievementsConfig>> configGetter,
                        Ref<player_state::IUserSettings> userSettings,
                        Ref<player_state::IUserSettingsGetter<PersistableState>> userSettingsGetter);

    void ClaimAchievement(const AchievementAsset& achievement) override;
    void ClearProgressForAchievementsWithTag(const std::string& tag) override;
    int GetAchievementProgress(const AchievementAsset& achievement) const override;
    std::vector<Ref<AchievementAsset>> GetAllAchievements() const override;
    int GetLevelRequiredForNotification() const override;
    AchievementReward GetRewardForAchievement(const AchievementAsset& achievement) const override;
    int GetTotalUnclaimedAchievements() const override;
    void HandleGameEvent(const board::GameEvent& event) override;
    bool IsAchievementClaimed(const AchievementAsset& achievement) const override;
    bool IsAchievementCompleted(const AchievementAsset& achievement) const override;

    static void RegisterTypes(TypeModule& module);

private:
    Ref<PersistableState> State() const;
    int StoredProgress(const AchievementAsset& achievement) const;
    void Evaluate(const Ref<AchievementAsset>& achievement, const board::GameEvent& event);

    /// The achievements of each kind of game event, in the order of all of them. Play raises many events a frame,
    /// and most achievements count none of them.
    std::unordered_map<int, std::vector<Ref<AchievementAsset>>> byObjective;
    Ref<FiberRunner> notificationFibers;
    Ref<IAchievementsHelper> helper;
    Ref<runtime::IConfigGetter<AchievementsConfig>> configGetter;
    Ref<player_state::IUserSettings> userSettings;
    Ref<player_state::IUserSettingsGetter<PersistableState>> userSettingsGetter;
};

foundation::SystemBuilder AchievementsSystemBuilder();

} // namespace fizzmere::meta
