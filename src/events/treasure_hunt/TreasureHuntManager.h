#pragma once

#include "core/routine/Routine.h"
#include "core/time/TimeSpan.h"
#include "events/treasure_hunt/TreasureHuntConfig.h"
#include "level/data/LevelProxy.h"
#include "map/features/MapFeatureHandler.h"
#include "map/features/TreasureHuntTypeCustomData.h"

#include <string>
#include <vector>

// Runs the treasure hunt, with its scheduled metadata and saved state.

namespace fizzmere {
template <class T>
class TypeBuilder;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::level {
class ILevelDatabaseCollection;
}

namespace fizzmere::map {
class IMapPopup;
class IMapStreamerCollection;
} // namespace fizzmere::map

namespace fizzmere::events {

class TreasureHuntLevelDatabase;

/// The metadata of a scheduled hunt, version 3.
class TreasureHuntMetaData : public liveops::FeatureMetaData
{
public:
    static void Describe(TypeBuilder<TreasureHuntMetaData>& type);

    /// Carried; no level choice reads it.
    int levelSetOverrideIndex = 0;
    /// Empty for the plain map.
    std::string themedTreasureHuntAssetBundleName;
};

/// The saved state of one hunt.
class TreasureHuntInstanceCustomData : public map::MapFeatureInstanceCustomData
{
public:
    static void Describe(TypeBuilder<TreasureHuntInstanceCustomData>& type);

    /// "progress": the dot of the farthest completed level.
    int farthestCompletedLevel = -1;
};

/// What the hunt needs of the game: its configuration, views and map switches.
class ITreasureHuntProvider : public map::IMapFeatureProvider
{
public:
    virtual TreasureHuntConfig Config() const = 0;
    virtual level::LevelAccomplishment NewLevelAccomplishment() = 0;

    /// Grants the items and shows the reward view; ends when it has closed.
    virtual Routine ClaimReward(std::vector<player_state::ItemAmount> rewards) = 0;
    virtual std::string GetNotificationText(TimeSpan timeLeft,
                                            const Ref<liveops::ActivatedFeatureInstanceData>& instance) = 0;
};

/// The "treasure-hunt" feature: a trail of levels on a map of its own that ends in a chest. Every finished hunt moves
/// the player's tier one step, up after a won hunt and down after a lost one, and goes on to the next level group.
class TreasureHuntManager : public map::TypedMapFeatureHandler<TreasureHuntInstanceCustomData, TreasureHuntMetaData,
                                                               map::TreasureHuntTypeCustomData>,
                            public liveops::IFeatureNotifications
{
public:
    static constexpr char Type[] = "treasure-hunt";

    static void Describe(TypeBuilder<TreasureHuntManager>& type);
    static void RegisterTypes(TypeModule& module);

    /// Creates the hunt's end, session-start and start popups, which register with the map popup manager.
    TreasureHuntManager(Ref<liveops::FeatureManager> featureManager, Ref<ITreasureHuntProvider> provider,
                        Ref<level::ILevelDatabaseCollection> levelDatabases,
                        Ref<map::IMapStreamerCollection> mapStreamers);
    ~TreasureHuntManager() override;

    // MapFeatureHandler
    std::string GetTimeLeftAsText() override;

    // TypedMapFeatureHandler
    Ref<map::IMapFeatureProvider> MapFeatureProvider() const override;

    // IFeatureTypeHandler
    void FeatureRemovedFromDashboard(const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    std::string FeatureType() const override { return Type; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    int MetaDataVersion() const override { return 3; }
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;
    Ref<TreasureHuntInstanceCustomData> NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>& feature) override;
    Ref<map::TreasureHuntTypeCustomData> NewFeatureTypeCustomData() override;

    // IFeatureNotifications
    std::optional<liveops::FeatureNotificationSettings> GetFeatureNotificationSettings() const override;
    std::string GetNotificationText(TimeSpan timeLeft,
                                    const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;

    TreasureHuntConfig Config() const { return provider->Config(); }
    const Ref<ITreasureHuntProvider>& Provider() const { return provider; }

    /// None when no hunt is active.
    Ref<TreasureHuntInstanceCustomData> InstanceCustomData() const;
    Ref<map::TreasureHuntTypeCustomData> TypeCustomData() const;
    /// None when the map has no such database.
    Ref<events::TreasureHuntLevelDatabase> TreasureHuntLevelDatabase() const;

    /// -1 when no hunt is active.
    int FarthestCompletedLevel() const;

    /// The level at that dot of the type data's tier and group.
    level::LevelProxy GetLevel(int levelDotIndex) const;
    /// The chest once every level is completed.
    level::LevelProxy GetNextLevel() const;
    /// The chest included.
    int LevelCount() const;
    /// The chest not included.
    int LevelsLeft() const;

    /// Only while a hunt is active.
    void LevelCompleted(const level::LevelProxy& level);
    void Save();

    /// Claims the chest, grants the rewards and ends the hunt however the routine ends.
    Routine ClaimReward();

    void UnloadTheme();
    static std::string GetThemedTreasureHuntAssetBundleName(const Ref<TreasureHuntMetaData>& metaData);

    /// After a hunt has ended, won or lost.
    void CalculateNextTierAndLevelGroup(bool won);

protected:
    void FadedToBlackSwitchingToFeatureMapView() override;
    void FadedToBlackSwitchingToMainMapView() override;
    void MergeFeatureInstanceStatesImplementor(const Ref<TreasureHuntInstanceCustomData>& toMerge,
                                               const Ref<TreasureHuntInstanceCustomData>& current,
                                               const Ref<TreasureHuntInstanceCustomData>& cloud) override;
    void MergeFeatureTypeStateImplementor(const Ref<map::TreasureHuntTypeCustomData>& toMerge,
                                          const Ref<map::TreasureHuntTypeCustomData>& current,
                                          const Ref<map::TreasureHuntTypeCustomData>& cloud) override;

private:
    void FeatureDeactivatedHandler(const Ref<liveops::ActivatedFeatureInstanceData>& instance);

    Ref<ITreasureHuntProvider> provider;
    Ref<level::ILevelDatabaseCollection> levelDatabases;
    Ref<map::IMapStreamerCollection> mapStreamers;
    bool isPlayingTreasureHunt = false;
};

} // namespace fizzmere::events
