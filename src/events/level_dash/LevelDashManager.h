#pragma once

#include "analytics/client/BasicEvent.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "events/level_dash/LevelDashCloud.h"
#include "events/level_dash/LevelDashConfig.h"
#include "events/level_dash/LevelDashData.h"
#include "liveops/features/IFeatureTypeHandler.h"
#include "runtime/configuration/ConfigGetter.h"

#include <functional>
#include <memory>

// Runs the level dash, and names what it needs of the game around it.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::events {

/// What the level dash needs of the game around it.
class ILevelDashDataProvider : public virtual Object
{
public:
    /// Raised when the player completes a main level for the first time.
    Event<> LevelCompleted;

    virtual int FarthestCompletedLevelHumanNumber() const = 0;
    /// The start popup compares this one with the level required.
    virtual int FarthestUnlockedLevelHumanNumber() const = 0;
    virtual int MaxAvailableLevelHumanNumber() const = 0;
    /// The current section, at each read.
    virtual runtime::ConfigSection<LevelDashConfig> Config() const = 0;
    /// Pays the reward's items; none pays nothing.
    virtual void ClaimReward(const std::optional<LevelDashConfig::Reward>& reward) = 0;
    virtual std::string GetTextForNotification(TimeSpan timeLeft,
                                               const Ref<liveops::ActivatedFeatureInstanceData>& instance) = 0;
};

/// What a status sync asks the views to show.
enum class SyncResultView
{
    Leaderboard = 0,
    Results = 1,
    Error = 2,
};

struct BaseLevelDashEvent : analytics::BasicEvent
{
    analytics::RequiredParam<int> startingLevel;
    /// The dash's id.
    analytics::RequiredParam<std::string> subContextIdentifier;
    /// The group's id.
    analytics::RequiredParam<int> bucketId;
};

struct LevelDashStarted : BaseLevelDashEvent
{};

struct LevelDashEnded : BaseLevelDashEvent
{
    analytics::RequiredParam<int> endingLevel;
};

/// Races the player against a group that the backend forms at the join: whoever completes the most main levels while a
/// dash runs wins the configured prize of their rank. It joins an offered dash at a fade to black, submits every newly
/// completed level, keeps the group's leaderboard on the device and runs the status sync that the views show.
///
/// One manager per process; a second one throws.
class LevelDashManager : public liveops::FeatureTypeHandler<LevelDashInstanceCustomData, liveops::FeatureMetaData,
                                                            LevelDashTypeCustomData>,
                         public liveops::IEndPreviousFeature,
                         public liveops::IFeatureNotifications
{
public:
    static constexpr std::string_view LevelDashLocalStatePersistableKey = "LevelDashManager:LocalPersistableState";

    /// Gives the shown flow's routine for what the sync found; the sync goes on when it ends.
    using SyncCallback = std::function<Routine(SyncResultView view, cloud::ReturnCode error)>;
    using ErrorCallback = std::function<void(LevelDashCloud::Error error)>;
    using RewardStatusCallback =
        std::function<void(LevelDashCloud::Error error, const std::vector<LevelDashEntry>& entries,
                           const std::vector<accounts::CloudUser>& users, LevelDashRewardStatus status)>;

    struct Dependencies
    {
        /// The manager owns its handlers, so the handler does not own it.
        Weak<liveops::IFeatureManager> featureManager;
        Ref<ILevelDashDataProvider> dataProvider;
        Ref<cloud::IRequestFactory> requestFactory;
        Ref<accounts::IAccount> account;
        Ref<analytics::IAnalytics> analytics;
        /// Holds the instance and type records; saved after each change.
        Ref<player_state::IUserSettings> settings;
    };

    explicit LevelDashManager(Dependencies dependencies);
    ~LevelDashManager() override;

    static void RegisterTypes(TypeModule& module);

    /// The registered handler; empty before the feature manager has it.
    static Ref<LevelDashManager> Find();

    Event<LevelDashManager&> OnLevelDashStarted;
    Event<LevelDashManager&> OnLevelDashEntriesRefresh;
    Event<LevelDashManager&> OnLevelDashEnded;

    // The feature manager's side.
    Ref<LevelDashInstanceCustomData> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>& feature) override;
    Ref<LevelDashTypeCustomData> NewFeatureTypeCustomData() override;
    void MergeFeatureInstanceStates(const Ref<LevelDashInstanceCustomData>& toMerge,
                                    const Ref<LevelDashInstanceCustomData>& current,
                                    const Ref<LevelDashInstanceCustomData>& cloud) override;
    /// The larger rank.
    void MergeFeatureTypeState(const Ref<LevelDashTypeCustomData>& toMerge, const Ref<LevelDashTypeCustomData>& current,
                               const Ref<LevelDashTypeCustomData>& cloud) override;
    /// Ends the dash at once.
    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override;
    std::string FeatureType() const override { return "level-dash"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 0; }
    /// Only from 0 to 1, unchanged.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;
    /// Asks for the earlier dash's result, and keeps a paid position for the popup.
    void EndPreviousInstanceOfFeature(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    std::optional<liveops::FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    // State.
    /// Of the activated instance; none without one.
    Ref<LevelDashInstanceCustomData> CustomInstanceData() const;
    Ref<LevelDashTypeCustomData> TypeCustomData() const;
    Ref<liveops::ActivatedFeatureInstanceData> ActivatedInstance() const;
    runtime::ConfigSection<LevelDashConfig> Config() const;
    bool IsActiveOnClient() const;
    /// -1 without an instance.
    int SecondsLeft() const;
    bool AreBasicStartConditionsMet() const;
    bool ShouldStart() const;
    bool IsActive() const;
    bool ShouldEnd() const;
    bool HasPresentedStartView() const;
    bool ShouldShowPreviousEndView() const;
    bool ShouldShowMapButton() const;
    std::string GetTimeRemainingAsString() const;
    std::string GetDeviceId() const;
    std::string GetUserId() const;

    // The leaderboard.
    /// Sorts the kept entries by level, highest first, ties in the backend's order, and gives the kept list.
    std::vector<LevelDashEntry>& GetAllEntries();
    /// The sorted entries without the player's first.
    std::vector<LevelDashEntry> GetAllOtherEntries();
    /// Dense: 41, 39, 39, 35 rank 1, 2, 2, 3. -1 for somebody absent.
    int GetRank(const std::string& deviceId, const std::string& userId);
    static int GetRank(const std::vector<LevelDashEntry>& sortedEntries, const std::string& deviceId,
                       const std::string& userId);
    int GetMyRank();
    int GetMyIndexInList(const std::vector<LevelDashEntry>& entries) const;
    std::optional<accounts::CloudUser> GetCloudUser(const std::string& userId);
    int GetRewardsCount() const;
    std::optional<LevelDashConfig::Reward> GetReward(int rank) const;
    std::optional<LevelDashConfig::Reward> GetMyReward();

    /// Stable, so that ties keep the backend's order.
    static void SortEntries(std::vector<LevelDashEntry>& entries);

    // The device's copy of the group.
    LevelDashLocalPersistableState& LocalState();
    void SetLocalState(std::optional<LevelDashLocalPersistableState> state);
    void ResetLocalState();
    void SaveLocalState();
    void UpdateLocalPersistableState(const std::optional<std::vector<LevelDashEntry>>& entries,
                                     const std::optional<std::vector<accounts::CloudUser>>& users,
                                     const std::optional<LevelDashEntry>& entry);

    // Commands.
    /// The start view is shown: records the start level and logs "levelDashStarted".
    void StartFeature();
    /// Deactivates the dash, forgets the group and logs "levelDashEnded".
    void EndFeature();
    void Save();

    /// Starts the status sync, ending one that runs.
    void SyncStatus(SyncCallback callback);
    /// Ends once no sync runs.
    Routine WaitForSyncingEnd();
    bool IsSyncing() const;

    Routine SendJointRequest();
    Routine SendGetStatusRequest(ErrorCallback callback);
    Routine SendSubmitScoreRequest(ErrorCallback callback);
    Routine SendGetRewardStatusRequest(std::string instanceId, RewardStatusCallback callback);
    void HanldeReceivedRewardStatus(LevelDashCloud::Error error, const std::vector<LevelDashEntry>& entries,
                                    const std::vector<accounts::CloudUser>& users, LevelDashRewardStatus status);

    LevelDashCloud& Cloud() { return *levelDashCloud; }
    const Ref<ILevelDashDataProvider>& DataProvider() const { return with.dataProvider; }
    const Ref<accounts::IAccount>& Account() const { return with.account; }

private:
    /// A sync's error; a callback of a terminated sync may still reach it.
    using ErrorHolder = std::shared_ptr<int>;

    Ref<liveops::IFeatureManager> Features() const;
    Ref<liveops::IFeatureTypeHandler> Self() const;
    void OnCompleteLevel();
    void UpdateFeatureState();
    Routine Sync(SyncCallback callback);
    Routine ActiveBranch(SyncCallback callback, ErrorHolder error);
    Routine EndedBranch(SyncCallback callback, ErrorHolder error);
    Routine PresetResults(SyncCallback callback);
    Routine HandleError(SyncCallback callback, ErrorHolder error);
    Routine StoreEarlierResult(std::string instanceId);

    Dependencies with;
    Ref<LevelDashCloud> levelDashCloud;
    Ref<Fiber> syncFiber;
    std::optional<LevelDashLocalPersistableState> cachedLocalState;
};

} // namespace fizzmere::events
