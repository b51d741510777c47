#pragma once

#include "analytics/client/BasicEvent.h"
#include "core/routine/Routine.h"
#include "liveops/features/IFeatureTypeHandler.h"
#include "liveops/hot_streak/HotStreakData.h"
#include "runtime/configuration/ConfigGetter.h"

#include <functional>

// Runs the hot streak, and names what it needs of the game around it.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::map {
class IMapPopupManager;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::liveops::hot_streak {

/// What the streak needs of the game around it.
class IHotStreakProvider : public virtual Object
{
public:
    /// The current section, at each read.
    virtual runtime::ConfigSection<HotStreakConfig> Config() const = 0;
    virtual std::string GetTextForNotification(TimeSpan timeLeft,
                                               const Ref<ActivatedFeatureInstanceData>& instance) = 0;
    /// Shows the progress popup and ends once it has closed.
    virtual Routine ShowProgressViewAndWait() = 0;
};

struct HotStreakTierReachedEvent : analytics::BasicEvent
{
    analytics::RequiredParam<std::string> FeatureInstanceID;
    analytics::RequiredParam<int> LevelMapNumber;
    /// The tier's index plus one; 0 below the first tier.
    analytics::RequiredParam<int> TierReached;
};

struct HotStreakLostEvent : analytics::BasicEvent
{
    analytics::RequiredParam<std::string> FeatureInstanceID;
    analytics::RequiredParam<int> LevelMapNumber;
    analytics::RequiredParam<int> TierReached;
    analytics::RequiredParam<int> StreakLength;
};

/// Turns first-time wins in a row into bonuses at the start of main levels. One streak runs at a time: once in a
/// player's life a local one from the configuration, and after it those that the backend schedules.
///
/// Without an activated instance, or with the kill switch off, every read gives the neutral value and nothing counts.
class HotStreakManager
    : public FeatureTypeHandler<HotStreakInstanceCustomData, HotStreakMetaData, HotStreakTypeCustomData>,
      public IFeatureNotifications
{
public:
    static constexpr std::string_view DisplayName = "Hot Streak 🌡";
    static constexpr std::string_view VersionDescription =
        "Use Tiers to define the tiers of rewards, and how many wins are required to reach those tiers.";

    struct Dependencies
    {
        /// The manager owns its handlers, so the handler does not own it.
        Weak<IFeatureManager> featureManager;
        Ref<IHotStreakProvider> provider;
        Ref<analytics::IAnalytics> analytics;
        Ref<player_state::IUserSettings> settings;
        /// The farthest unlocked main level's human number.
        std::function<int()> farthestUnlockedLevel;
        /// Optional: where the start, progress and session popups register.
        Ref<map::IMapPopupManager> mapPopups;
    };

    explicit HotStreakManager(Dependencies dependencies);

    static void RegisterTypes(TypeModule& module);

    /// The registered handler; empty before the feature manager has it.
    static Ref<HotStreakManager> Find();

    // The feature manager's side.
    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override;
    std::string FeatureType() const override { return "hot-streak"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 2; }
    /// Versions 0 to 2 share one layout.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;
    Ref<HotStreakInstanceCustomData> NewFeatureInstanceCustomData(const Ref<FeatureData>& feature) override;
    Ref<HotStreakTypeCustomData> NewFeatureTypeCustomData() override;
    /// The longer streak of the two.
    void MergeFeatureInstanceStates(const Ref<HotStreakInstanceCustomData>& toMerge,
                                    const Ref<HotStreakInstanceCustomData>& current,
                                    const Ref<HotStreakInstanceCustomData>& cloud) override;
    void MergeFeatureTypeState(const Ref<HotStreakTypeCustomData>& toMerge, const Ref<HotStreakTypeCustomData>& current,
                               const Ref<HotStreakTypeCustomData>& cloud) override;
    std::optional<FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    std::string GetNotificationText(TimeSpan timeLeft, const Ref<ActivatedFeatureInstanceData>& instance) override;

    // The game's side.
    bool IsHotStreakActive() const;
    bool IsLocalFeature() const;
    int Progress() const;
    std::vector<HotStreakTier> GetTiers() const;
    std::optional<std::string> GetHotStreakType() const;
    /// The highest tier reached; -1 below the first.
    int CurrentTierIndex() const;
    HotStreakTier CurrentTier() const;
    std::vector<player_state::ItemAmount> CurrentTierBonus() const { return CurrentTier().bonuses; }
    /// Empty outside the tier list.
    std::vector<player_state::ItemAmount> GetBonusForTier(int tierIndex) const;
    /// The last tier's required wins; 0 without tiers.
    int MaxWins() const;
    int SecondsLeft() const;
    std::string GetTimeRemainingForHotStreakAsString() const;

    /// After a first-time win of a main level.
    void IncreaseProgress(int levelNumber);
    /// After a failed attempt at a main level that used a move.
    void ResetProgress(int levelNumber);

    bool ShouldActivateHotStreak() const;
    bool ShouldActiveLocalHotStreak() const;
    void ActivateHotStreak(bool local);
    bool ShouldDeactivateHotStreak() const;
    void DeactivateHotStreak();

    /// Shows the progress popup; afterwards no change waits to be shown.
    Routine ShowProgressViewAndWait();

    /// Set when the streak changed in a way worth showing, until the progress popup was shown.
    bool ProgressChanged() const { return progressChanged; }

    const Ref<IHotStreakProvider>& Provider() const { return with.provider; }

private:
    Ref<IFeatureManager> Features() const;
    /// The start conditions of a streak that the device starts (local) or that the schedule starts.
    bool ShouldStart(bool local) const;
    Ref<ActivatedFeatureInstanceData> Instance() const;
    Ref<HotStreakInstanceCustomData> InstanceState() const;
    Ref<HotStreakMetaData> InstanceMetaData() const;
    void SetProgress(int value);
    std::string InstanceId() const;

    Dependencies with;
    bool progressChanged = false;
    int previousProgress = 0;
};

} // namespace fizzmere::liveops::hot_streak
