#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "map/popups/MapPopupManager.h"
#include "meta/daily_quests/DailyQuestConfig.h"
#include "meta/daily_quests/DailyQuestState.h"
#include "runtime/configuration/ConfigGetter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Runs the daily quest, a challenge of one level a day.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
struct CloudUser;
}

namespace fizzmere::level {
class ILevelDatabaseCollection;
class LevelProxy;
} // namespace fizzmere::level

namespace fizzmere::meta {

class DailyQuestLevelDatabase;

/// What the daily quest view is handed on every change.
struct DailyQuestChallengeState;

/// The daily quest: a challenge of one quest a day, as many days as the configuration has quests. Quest i plays level i
/// of the map "Daily"; a won quest leaves a reward to claim and a wait until the next local midnight, after which the
/// next quest must be played within its timer or it is missed, and missed quests shorten the challenge from its end.
/// The challenge itself lives in the settings part "dq"; the manager keeps none of it. All times are local. One per
/// run; main thread only.
class DailyQuestManager : public map::IMapPopup
{
public:
    using PersistableState = DailyQuestPersistableState;
    using PublicState = DailyQuestPublicState;
    using FriendsProgression = DailyQuestFriendsProgression;

    static constexpr char PREFS_FRIENDS_COMPLETED_QUEST[] = "PersistedFriendsCompletedQuest";

    enum class QuestState
    {
        Unknown = 0,
        Completed = 1,
        Incomplete = 2,
        Missed = 3,
    };

    /// A friend whose published count grew since the last check-in.
    struct FriendProgressionState
    {
        bool operator==(const FriendProgressionState&) const = default;

        int oldQuestIndex = 0;
        int newQuestIndex = 0;
        std::string externalId;
    };

    /// Grants a claimed quest's rewards with the analytics source category and location given, and in the same step
    /// records the quest as completed, publishes the new count, clears the pending reward and saves. Only the first
    /// call acts.
    using ClaimAction = std::function<void(const std::string& sourceCategory, const std::string& location)>;

    /// What the manager needs of the game.
    class IDailyQuestManagerInterface : public virtual Object
    {
    public:
        virtual void RegisterUnlockPopup(const Ref<DailyQuestManager>& manager) = 0;
        /// Shows the unlocked popup and ends when it closes.
        virtual Routine ShowUnlockPopup() = 0;
        /// The live part "dq".
        virtual Ref<PersistableState> GetPersistableState() const = 0;
        /// None when the player's friends are not known.
        virtual std::optional<std::vector<accounts::CloudUser>> CachedFriends() const = 0;
        /// None without the section.
        virtual runtime::ConfigSection<DailyQuestConfig> Config() const = 0;
        /// The friend's published count; 0 when the friend has none.
        virtual int CompletedQuestIndexForFriend(const accounts::CloudUser& friendUser) const = 0;
        virtual std::optional<accounts::CloudUser> GetCloudUserForFacebookId(const std::string& externalId) const = 0;
        virtual void SavePublicCompletedQuestIndex(int index) = 0;
        /// The configured quests; empty without the section.
        virtual std::vector<DailyQuestInfo> DayItems() const = 0;
        virtual void SyncUserSettings() = 0;
        virtual void SaveLocalSettings() = 0;
        /// Of the farthest unlocked main level.
        virtual int FarthestUnlockedLevelHumanNumber() const = 0;
        /// Puts the items into the inventory.
        virtual void GiveRewards(const std::vector<player_state::ItemAmount>& rewards,
                                 const std::string& sourceCategory, const std::string& location) = 0;
    };

    /// The daily quest view while it is shown. The manager runs each routine to its end before it goes on.
    class IUpdateDelegate : public virtual Object
    {
    public:
        /// Shows the reward being given, and runs `claim` once at the moment the items are given. A routine that
        /// ends without running it has it run by the manager.
        virtual Routine OnConsumeReward(int questIndex, DailyQuestInfo info, bool isLastReward, ClaimAction claim) = 0;
        /// Shows the welcome popup and ends when it closes.
        virtual Routine OnShowHeadStartView() = 0;
        virtual Routine OnChallengeExpired() = 0;
        /// `missed` is at least 1 and never more than the quests that were still open, so every node from
        /// `furthestAvailableQuestIndex` down to `furthestAvailableQuestIndex - missed + 1` exists.
        virtual Routine OnMissedQuests(int missed, int furthestAvailableQuestIndex) = 0;
        virtual Routine OnFriendProgression(std::vector<FriendProgressionState> states) = 0;
        virtual void OnStateUpdated(const DailyQuestChallengeState& state) = 0;
    };

    /// Makes the one manager on the first call, which registers its popup through the host and upgrades an older
    /// saved state; later calls return it.
    static Ref<DailyQuestManager> CreateInstance(Ref<IDailyQuestManagerInterface> host,
                                                 Ref<level::ILevelDatabaseCollection> levelDatabaseCollection);
    /// Empty before CreateInstance.
    static Ref<DailyQuestManager> Instance();
    static void RegisterTypes(TypeModule& module);

    Event<> OnChallengeReset;
    Event<> OnQuestCompleted;
    Event<> OnPendingRewardConsumed;

    Ref<PersistableState> State() const;
    runtime::ConfigSection<DailyQuestConfig> Config() const;
    /// The configured count, not the state's.
    int MaxDailyQuests() const;
    std::vector<DailyQuestInfo> DailyQuestInfos() const;
    int CurrentQuestIndex() const;
    int FurthestAvailableQuestIndex() const;
    bool HasPendingReward() const;
    bool HasQuestCooldown() const;
    /// In use, and the player has unlocked the level it needs.
    bool IsChallengeAvailable() const;
    int DaysLeftInChallenge() const;
    DateTime CurrentQuestExpiryEnd() const;
    /// Every day begun since the quest's timer ended.
    int UnrecordedMissedQuests() const;
    /// The invalid proxy when there is no such level.
    level::LevelProxy CurrentQuestLevel() const;
    const Ref<IUpdateDelegate>& UpdateDelegate() const { return updateDelegate; }
    bool NeedSync() const { return needSync; }

    /// Run by the view each time it is shown: starts a challenge when none runs, grants the head start, claims a
    /// pending reward, renews an expired challenge, counts missed days and reports friends who moved on.
    Routine Checkin(Ref<IUpdateDelegate> updateDelegate);
    /// Forgets the view; syncs when anything was saved since the last check-out.
    void Checkout();
    void RequestCurrentState();
    DailyQuestChallengeState GetCurrentChallengeState() const;
    QuestState GetQuestStateForIndex(int index) const;
    /// None outside the configured quests.
    std::optional<DailyQuestInfo> GetQuestInfo(int index) const;

    /// After the current quest's level was won.
    void SubmitCurrentDailyQuestCompletion();
    /// After the paid skip of the current quest.
    void SkipCurrentQuest();
    /// After the paid skip of the wait.
    void SkipCooldown();
    /// False without a pending reward; otherwise starts the claim on the fiber pool. `onEnd` runs once when the
    /// claim ends, also when it is cut short.
    bool ManualConsumePendingReward(std::function<void()> onEnd = {});
    void StartChallenge();
    void ResetChallenge();
    void SaveState();

    bool ShouldShowPopup(int unlockedLevelIndex) const;
    bool ShouldRunSilentAction() const;
    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    /// 0 without a stored wait; negative once it has passed.
    int GetSecondsLeftInCooldown() const;
    /// 0 while no challenge runs.
    int GetSecondsLeftTillQuestExpired() const;
    /// "H:MM:SS", the hours not wrapped at a day.
    std::string GetSecondsLeftInCooldownStr() const;
    /// "00:00:00" once the timer has run out.
    std::string GetSecondsLeftTillQuestExpiredStr() const;

    std::optional<OrderedMap<std::string, int>> GetLastKnownFriendsProgress() const;
    std::optional<OrderedMap<std::string, int>> GetLatestFriendsProgress() const;
    std::vector<FriendProgressionState> GetFriendProgressionStates() const;
    void MarkLastKnownFriendsProgress();
    std::string GetCurrentStateString() const;

    DailyQuestManager(Ref<IDailyQuestManagerInterface> host,
                      Ref<level::ILevelDatabaseCollection> levelDatabaseCollection);
    ~DailyQuestManager() override;

private:
    Routine ConsumePendingRewardCr();
    Routine ManualConsumePendingRewardCr(std::function<void()> onEnd);
    /// Pays a pending reward, then starts a new challenge if this one has expired.
    Routine ClaimPendingRewardAndRenewExpired();
    Routine RunHeadStartFlow();
    Routine RecordMissedQuests();
    void StartCooldown();
    void Initialize();

    Ref<IDailyQuestManagerInterface> managerInterface;
    Ref<IUpdateDelegate> updateDelegate;
    Ref<level::ILevelDatabaseCollection> levelDatabaseCollection;
    bool needSync = false;
};

struct DailyQuestChallengeState
{
    int daysLeftInChallenge = 0;
    bool hasPendingReward = false;
    bool hasQuestCooldown = false;
    int currentQuestIndex = 0;
    /// One per configured quest, in order.
    std::vector<DailyQuestManager::QuestState> questStates;
    /// None without a friends list.
    std::optional<OrderedMap<std::string, int>> friendProgress;
};

} // namespace fizzmere::meta
