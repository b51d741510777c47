#pragma once

#include "core/routine/Routine.h"
#include "core/time/TimeSpan.h"
#include "events/one_life_challenge/OneLifeChallengeConfig.h"
#include "level/data/LevelProxy.h"
#include "map/features/MapFeatureHandler.h"

#include <string>

// Runs the one-life challenge, with its saved state and what it needs of the game.

namespace fizzmere {
template <class T>
class TypeBuilder;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::events {

class OneLifeChallengeLevelDatabase;

/// The saved state of one challenge.
class OneLifeChallengeInstanceCustomData : public map::MapFeatureInstanceCustomData
{
public:
    static void Describe(TypeBuilder<OneLifeChallengeInstanceCustomData>& type);

    /// "rv": counts every write of the progress, so that a reset after a loss wins a merge.
    int revision = 0;
    /// "pr": the index of the farthest completed level; -1 for none.
    int farthestCompletedLevel = -1;
};

/// What the challenge needs of the game: its configuration, views and map switches.
class IOneLifeChallengeProvider : public map::IMapFeatureProvider
{
public:
    virtual OneLifeChallengeConfig Config() const = 0;

    /// Grants the configured rewards, then shows the reward view; ends when it has closed.
    virtual Routine ClaimReward() = 0;
    virtual Routine ShowLevelResultView() = 0;
    virtual std::string GetNotificationText(TimeSpan timeLeft,
                                            const Ref<liveops::ActivatedFeatureInstanceData>& instance) = 0;
};

/// The "one-life-challenge" feature: a short climb of levels on a map of its own, where a lost level sends the player
/// back to the first and the last one wins the configured rewards.
class OneLifeChallengeManager
    : public map::TypedMapFeatureHandler<OneLifeChallengeInstanceCustomData, liveops::FeatureMetaData,
                                         liveops::FeatureTypeCustomData>,
      public liveops::IFeatureNotifications
{
public:
    static constexpr char Type[] = "one-life-challenge";

    static void Describe(TypeBuilder<OneLifeChallengeManager>& type);
    static void RegisterTypes(TypeModule& module);

    /// Throws for an empty argument. Creates the challenge's start, session-start and end popups, which register with
    /// the map popup manager.
    OneLifeChallengeManager(Ref<liveops::FeatureManager> featureManager, Ref<IOneLifeChallengeProvider> provider);
    ~OneLifeChallengeManager() override;

    // MapFeatureHandler
    std::string GetTimeLeftAsText() override;

    // TypedMapFeatureHandler
    Ref<map::IMapFeatureProvider> MapFeatureProvider() const override { return provider; }

    // IFeatureTypeHandler
    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 0; }
    /// Always throws: version 0 never needs an upgrade.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;
    Ref<OneLifeChallengeInstanceCustomData> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&) override;
    Ref<liveops::FeatureTypeCustomData> NewFeatureTypeCustomData() override;

    // IFeatureNotifications
    std::optional<liveops::FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    OneLifeChallengeConfig Config() const { return provider->Config(); }
    const Ref<IOneLifeChallengeProvider>& Provider() const { return provider; }

    /// None when the map has no such database.
    Ref<events::OneLifeChallengeLevelDatabase> OneLifeChallengeLevelDatabase() const;

    /// -1 when none is active.
    int FarthestCompletedLevel() const;
    /// Only while an instance is active; raises the revision first.
    void SetFarthestCompletedLevel(int value);

    /// The `levelCount` of the first set's gate metadata; 0 without it.
    int LevelCount() const;
    int LevelsLeft() const { return LevelCount() - FarthestCompletedLevel() - 1; }
    level::LevelProxy GetNextLevel() const;
    bool EventCompleted() const { return LevelCount() == FarthestCompletedLevel() + 1; }

    /// Both save the user settings locally.
    void LevelCompleted(const level::LevelProxy& level);
    void ResetProgress();

    /// The level just lost; invalid otherwise. Not saved.
    const level::LevelProxy& FailedLevelProxy() const { return failedLevelProxy; }
    void SetFailedLevelProxy(level::LevelProxy level) { failedLevelProxy = std::move(level); }
    bool LevelFailed() const { return failedLevelProxy.IsValid(); }

    Ref<OneLifeChallengeInstanceCustomData> InstanceCustomData() const { return MapFeatureCustomData(); }

    /// Grants the rewards through the provider, then ends the challenge.
    Routine ClaimReward();
    void DeactivateFeature();

    /// Saves the user settings locally.
    void Save();

protected:
    void MergeFeatureInstanceStatesImplementor(const Ref<OneLifeChallengeInstanceCustomData>& toMerge,
                                               const Ref<OneLifeChallengeInstanceCustomData>& current,
                                               const Ref<OneLifeChallengeInstanceCustomData>& cloud) override;
    void MergeFeatureTypeStateImplementor(const Ref<liveops::FeatureTypeCustomData>&,
                                          const Ref<liveops::FeatureTypeCustomData>&,
                                          const Ref<liveops::FeatureTypeCustomData>&) override
    {}

private:
    Ref<IOneLifeChallengeProvider> provider;
    level::LevelProxy failedLevelProxy = level::LevelProxy::Invalid;
};

} // namespace fizzmere::events
