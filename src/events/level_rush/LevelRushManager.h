#pragma once

#include "core/routine/Routine.h"
#include "core/time/TimeSpan.h"
#include "events/level_rush/LevelRushConfig.h"
#include "liveops/features/IFeatureTypeHandler.h"
#include "runtime/configuration/ConfigGetter.h"

#include <optional>
#include <string>
#include <vector>

// Runs the level rush, with its saved state and what it needs of the game.

namespace fizzmere {
template <class T>
class TypeBuilder;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::game {
class IPlayerState;
}

namespace fizzmere::liveops {
class FeatureManager;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::events {

class LevelRushPresent;

/// The saved state of one rush, kept inside its activated instance.
class LevelRushInstanceCustomData : public liveops::FeatureInstanceCustomData
{
public:
    static void Describe(TypeBuilder<LevelRushInstanceCustomData>& type);

    /// "sl": the farthest unlocked main-map level index when the rush started.
    int startLevel = -1;
    /// "rl": the farthest unlocked level index less `startLevel`.
    int progress = -1;
    /// "lrc": the index of the last claimed reward; -1 for none.
    int latestRewardClaimed = -1;
};

/// What a rush needs of the game: its views, the presents on the map and the reward's items.
class ILevelRushManagerProvider : public virtual Object
{
public:
    /// The number of level entries of the main level database.
    virtual int MaxAvailableLevelIndex() const = 0;
    virtual Routine ShowLevelRushEndedView() = 0;
    /// A start view that is no reminder then drops the presents of the rush.
    virtual Routine ShowLevelRushStartedView(bool isReminder) = 0;
    virtual void ShowPresentInfoView(int rewardIndex) = 0;
    virtual void DestroyAllPresents() = 0;
    /// Grants the items, then shows the reward view; ends when it has closed.
    virtual Routine ClaimReward(LevelRushConfig::Reward reward) = 0;
    virtual Weak<LevelRushPresent> SpawnPresent(const LevelRushConfig::Reward& reward) = 0;
    virtual int GetHumanNumberFromLevelIndex(int levelIndex) const = 0;
    virtual std::string GetTextForNotification(TimeSpan timeLeft,
                                               const Ref<liveops::ActivatedFeatureInstanceData>& instance) = 0;
};

/// The "level-rush" feature of the main map: presents stand on the levels ahead of where the rush started, and each
/// one reached before the time runs out pays its reward, in the configured order.
class LevelRushManager : public liveops::FeatureTypeHandler<LevelRushInstanceCustomData, liveops::FeatureMetaData,
                                                            liveops::FeatureTypeCustomData>,
                         public liveops::IFeatureNotifications
{
public:
    static constexpr char Type[] = "level-rush";
    /// The level of a reward index past the end of the list: never reached.
    static constexpr int Unreachable = 2147483647;

    static void Describe(TypeBuilder<LevelRushManager>& type);
    static void RegisterTypes(TypeModule& module);

    /// Throws for an empty argument. Has the main progression merged before the features, and creates the five
    /// popups of the rush, which register with the map popup manager.
    LevelRushManager(Ref<liveops::FeatureManager> featureManager, Ref<ILevelRushManagerProvider> provider,
                     Ref<runtime::IConfigGetter<LevelRushConfig>> levelRushConfigGetter,
                     Ref<player_state::IUserSettings> userSettings, Ref<game::IPlayerState> playerState);
    ~LevelRushManager() override;

    // FeatureTypeHandler
    Ref<LevelRushInstanceCustomData> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&) override;
    Ref<liveops::FeatureTypeCustomData> NewFeatureTypeCustomData() override;
    void MergeFeatureInstanceStates(const Ref<LevelRushInstanceCustomData>& toMerge,
                                    const Ref<LevelRushInstanceCustomData>& current,
                                    const Ref<LevelRushInstanceCustomData>& cloud) override;
    void MergeFeatureTypeState(const Ref<liveops::FeatureTypeCustomData>&, const Ref<liveops::FeatureTypeCustomData>&,
                               const Ref<liveops::FeatureTypeCustomData>&) override
    {}

    // IFeatureTypeHandler
    /// Only marks the instance as never activated, which ends it once it has a maximum duration.
    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 0; }
    /// Always throws: version 0 never needs an upgrade.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;

    // IFeatureNotifications
    std::optional<liveops::FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    /// Read anew on every use; the defaults (disabled) when there is no section.
    LevelRushConfig Config() const;
    const Ref<ILevelRushManagerProvider>& Provider() const { return provider; }

    int FarthestUnlockedLevelIndex() const;
    /// Stabilized seconds left to the active rush's end; -1 when none is active.
    int SecondsLeft() const;
    /// The active rush's record, or none.
    Ref<LevelRushInstanceCustomData> CustomData() const;

    /// -1 without an active rush; setting without one does nothing.
    int StartLevel() const;
    int Progress() const;
    void SetProgress(int value);
    int LatestRewardClaimed() const;
    void SetLatestRewardClaimed(int value);

    int LevelCount() const { return provider->MaxAvailableLevelIndex() + 1; }
    /// The reward's position in the configuration, compared by value; -1 when absent.
    int GetRewardIndex(const LevelRushConfig::Reward& reward) const;
    /// `Unreachable` for an index past the end of the rewards.
    int GetLevelIndexFromRewardIndex(int rewardIndex) const;
    int GetLevelIndexFromReward(const LevelRushConfig::Reward& reward) const;
    bool IsRewardClaimed(const LevelRushConfig::Reward& reward) const;
    /// A rush is active and the level of the next reward to claim is unlocked.
    bool HasUnclaimedRewards() const;
    bool IsLevelIndexReward(int levelIndex) const;
    /// The highest reward index whose level lies on the map; -1 for none.
    int GetLastAvailableRewardIndex() const;

    bool HasActiveRush() const;
    /// Whether a scheduled rush may start now.
    bool ShouldActivateLevelRush() const;
    /// A rush is active and less than a second is left of it.
    bool ShouldDeactivateLevelRush() const;
    void ActivateLevelRush(const Ref<liveops::FeatureData>& feature);
    void ActivateLocalLevelRush();
    void SetInitialLevelRushValues(const Ref<liveops::ActivatedFeatureInstanceData>& instance);
    void DeactivateLevelRush();
    /// After each level result; saves locally.
    void RefreshPlayerProgress();

    /// None without an active rush; otherwise the presents of the unclaimed rewards that lie on the map.
    std::optional<std::vector<Weak<LevelRushPresent>>> SpawnPresentsIfNeeded();
    /// Claims the next reachable reward, saving its index before the items are granted, then the next, until none is
    /// reachable; claiming the last reward ends the rush.
    Routine TryClaimReward();

    Ref<liveops::FeatureManager> GetFeatureManager() const { return featureManager.Lock(); }

private:
    Ref<liveops::IFeatureTypeHandler> Self() const;
    void SaveLocal();

    Weak<liveops::FeatureManager> featureManager;
    Ref<ILevelRushManagerProvider> provider;
    Ref<runtime::IConfigGetter<LevelRushConfig>> configGetter;
    Ref<player_state::IUserSettings> userSettings;
    Ref<game::IPlayerState> playerState;
};

} // namespace fizzmere::events
