/*
 * Holds the hunt's progress, picks its levels, pays out the chest and sets the difficulty of the
 * next hunt. Progress belongs to the active instance, while tier and level group belong to the
 * feature type and so outlast a single hunt. A won level raises the progress, from which the next
 * level is derived; claiming the chest marks the reward as claimed and deactivates the feature.
 * The deactivation event then moves tier and group, using that mark to tell a win from a loss.
 */
#include "events/treasure_hunt/TreasureHuntManager.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "events/treasure_hunt/TreasureHuntDots.h"
#include "events/treasure_hunt/TreasureHuntEndedView.h"
#include "events/treasure_hunt/TreasureHuntLevelDatabase.h"
#include "events/treasure_hunt/TreasureHuntMapButton.h"
#include "events/treasure_hunt/TreasureHuntMapView.h"
#include "events/treasure_hunt/TreasureHuntRewardInfoView.h"
#include "events/treasure_hunt/TreasureHuntRewardView.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/LevelDatabaseCollection.h"
#include "liveops/features/FeatureDataAccess.h"
#include "map/features/FeaturePopups.h"
#include "map/streaming/MapStreamerCollection.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::events {

using level::LevelProxy;
using liveops::ActivatedFeatureInstanceData;

void TreasureHuntMetaData::Describe(TypeBuilder<TreasureHuntMetaData>& type)
{
    type.Name("Fizzmere.TreasureHuntMetaData")
        .Base<liveops::FeatureMetaData>()
        .Json("levelSetOverrideIndex", &TreasureHuntMetaData::levelSetOverrideIndex)
        .Json("ThemedTreasureHuntAssetBundleName", &TreasureHuntMetaData::themedTreasureHuntAssetBundleName);
}

void TreasureHuntInstanceCustomData::Describe(TypeBuilder<TreasureHuntInstanceCustomData>& type)
{
    // The saved key differs from the field's name; changing the key would cut existing saves off
    // from their progress. The rewardClaimed flag is inherited from the base.
    type.Name("Fizzmere.TreasureHuntInstanceCustomData")
        .Base<map::MapFeatureInstanceCustomData>()
        .Json("progress", &TreasureHuntInstanceCustomData::farthestCompletedLevel);
}

void TreasureHuntManager::Describe(TypeBuilder<TreasureHuntManager>& type)
{
    type.Name("TreasureHuntManager");
}

void TreasureHuntManager::RegisterTypes(TypeModule& module)
{
    TreasureHuntConfig::RegisterTypes(module);
    module.Add<TreasureHuntCollectionAsset>("Fizzmere.TreasureHuntCollectionAsset").Base<level::LevelGroupAsset>();
    // The database type needs its namespace here: inside this class the plain name finds the
    // member function TreasureHuntLevelDatabase instead.
    module.Add<TreasureHuntMetaData, TreasureHuntInstanceCustomData, events::TreasureHuntLevelDatabase,
               TreasureHuntManager, TreasureHuntMapButton, TreasureHuntMapDot, TreasureHuntLevelDot, TreasureHuntChest,
               TreasureHuntChestDot, TreasureHuntMapView, TreasureHuntMapButtonView, TreasureHuntRewardInfoView,
               TreasureHuntRewardView, TreasureHuntEndedView>();
}

TreasureHuntManager::TreasureHuntManager(Ref<liveops::FeatureManager> featureManager,
                                         Ref<ITreasureHuntProvider> provider,
                                         Ref<level::ILevelDatabaseCollection> levelDatabases,
                                         Ref<map::IMapStreamerCollection> mapStreamers)
    : TypedMapFeatureHandler(featureManager),
      provider(std::move(provider)),
      levelDatabases(std::move(levelDatabases)),
      mapStreamers(std::move(mapStreamers))
{
    // This subscription is what moves the tier after a hunt. The feature manager was copied to the
    // base, so it is still usable here, whereas provider, levelDatabases and mapStreamers name
    // parameters that have already been moved from in this body.
    featureManager->OnFeatureDeactivated.Subscribe(this, &TreasureHuntManager::FeatureDeactivatedHandler);
    // The popups register themselves, which is why the new objects are not kept here.
    const Ref<TreasureHuntManager> self(this);
    (void)New<map::TreasureHuntEndPopup>(featureManager, self);
    (void)New<map::TreasureHuntSessionStartPopup>(featureManager, self);
    (void)New<map::TreasureHuntStartPopup>(featureManager, self);
}

TreasureHuntManager::~TreasureHuntManager() = default;

std::string TreasureHuntManager::GetTimeLeftAsText()
{
    return TimeLeftText(SecondsLeft(), LevelsLeft());
}

Ref<map::IMapFeatureProvider> TreasureHuntManager::MapFeatureProvider() const
{
    return provider;
}

void TreasureHuntManager::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    // The save below happens even when there is no activation data to change.
    if (instance && instance->featureInstanceActivationData)
        instance->featureInstanceActivationData->activationServerTimeStamp = -1;
    Save();
}

Ref<JsonMap> TreasureHuntManager::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion)
{
    // Upgrades go one version at a time. The steps 0 to 1 and 2 to 3 hand the same map back, while
    // a jump such as 0 to 3 ends in the error below.
    if ((fromVersion == 0 && toVersion == 1) || (fromVersion == 2 && toVersion == 3))
        return metaData;
    // The old contents are dropped here: the result holds a default object's values, with override
    // index 0 and no theme bundle.
    if (fromVersion == 1 && toVersion == 2)
        return runtime::JsonSerializer::ObjectToHashtable(*New<TreasureHuntMetaData>());
    throw Error(ErrorKind::NotSupported,
                fmt::format("The treasure hunt has no metadata upgrade from {} to {}", fromVersion, toVersion));
}

Ref<TreasureHuntInstanceCustomData> TreasureHuntManager::NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&)
{
    return New<TreasureHuntInstanceCustomData>();
}

Ref<map::TreasureHuntTypeCustomData> TreasureHuntManager::NewFeatureTypeCustomData()
{
    return New<map::TreasureHuntTypeCustomData>();
}

std::optional<liveops::FeatureNotificationSettings> TreasureHuntManager::GetFeatureNotificationSettings() const
{
    return Config().featureNotificationSettings;
}

std::string TreasureHuntManager::GetNotificationText(TimeSpan timeLeft,
                                                     const Ref<ActivatedFeatureInstanceData>& instance)
{
    return provider->GetNotificationText(timeLeft, instance);
}

Ref<TreasureHuntInstanceCustomData> TreasureHuntManager::InstanceCustomData() const
{
    return MapFeatureCustomData();
}

Ref<map::TreasureHuntTypeCustomData> TreasureHuntManager::TypeCustomData() const
{
    const auto manager = GetFeatureManager();
    return manager ? manager->GetFeatureTypeCustomData(*this) : nullptr;
}

Ref<TreasureHuntLevelDatabase> TreasureHuntManager::TreasureHuntLevelDatabase() const
{
    return levelDatabases
               ? levelDatabases->GetLevelDatabase<events::TreasureHuntLevelDatabase>(map::MapIdentifier::TreasureHunt)
               : nullptr;
}

int TreasureHuntManager::FarthestCompletedLevel() const
{
    const auto data = InstanceCustomData();
    // The -1 for no data matches a new hunt's initial progress, so GetNextLevel then asks for dot
    // 0.
    return data ? data->farthestCompletedLevel : -1;
}

LevelProxy TreasureHuntManager::GetLevel(int levelDotIndex) const
{
    const auto database = TreasureHuntLevelDatabase();
    if (!database)
        return LevelProxy::Invalid;
    const auto type = TypeCustomData();
    // Without type data the first tier and its first group are used.
    return database->GetLevel(type ? type->difficultyTier : 0, type ? type->levelGroup : 0, levelDotIndex);
}

LevelProxy TreasureHuntManager::GetNextLevel() const
{
    return GetLevel(FarthestCompletedLevel() + 1);
}

int TreasureHuntManager::LevelCount() const
{
    const auto database = TreasureHuntLevelDatabase();
    return database ? database->GetTotalNumberOfLevels() : 0;
}

int TreasureHuntManager::LevelsLeft() const
{
    // The 2 covers the chest and the zero-based progress. With 11 dots, a new hunt gives 11 + 1 -
    // 2 = 10 levels, and after dot 9 is won 11 - 9 - 2 = 0 are left.
    return LevelCount() - FarthestCompletedLevel() - 2;
}

void TreasureHuntManager::LevelCompleted(const LevelProxy& level)
{
    const auto data = InstanceCustomData();
    if (!data)
        return;
    data->farthestCompletedLevel = level.Index();
    Save();
}

void TreasureHuntManager::Save()
{
    provider->Save();
}

Routine TreasureHuntManager::ClaimReward()
{
    const auto data = InstanceCustomData();
    if (!data)
        co_return;
    // Registered before the reward is shown, so the hunt also ends if the routine is stopped
    // halfway. The weak reference does not keep the feature manager alive, and the check for an
    // active feature avoids deactivating a hunt that has already ended.
    co_yield Fiber::OnExit{[manager = Weak<liveops::FeatureManager>(GetFeatureManager()), handler = Self()] {
        if (const auto featureManager = manager.Lock(); featureManager && featureManager->HasActiveFeature(handler))
            featureManager->DeactivateFeature(handler);
    }};
    // Has to be set before the deactivation above runs, since FeatureDeactivatedHandler reads it
    // to decide the next tier. Setting it before the yield makes a claim that is cut short during
    // the reward view count as won.
    data->rewardClaimed = true;
    co_yield provider->ClaimReward(Config().rewards);
}

void TreasureHuntManager::FadedToBlackSwitchingToFeatureMapView()
{
    isPlayingTreasureHunt = true;
}

void TreasureHuntManager::FadedToBlackSwitchingToMainMapView()
{
    // The theme is dropped on the way back to the main map, both from the map streamers and from
    // the level databases.
    UnloadTheme();
    isPlayingTreasureHunt = false;
}

void TreasureHuntManager::UnloadTheme()
{
    if (mapStreamers)
        mapStreamers->RemoveThemeAssetBundle(map::MapIdentifier::TreasureHunt);
    // The removal is called on the concrete collection, so another implementation of the interface
    // is passed over.
    if (const auto collection = As<level::LevelDatabaseCollection>(levelDatabases))
        collection->RemoveThemeAssetBundle(map::MapIdentifier::TreasureHunt);
}

std::string TreasureHuntManager::GetThemedTreasureHuntAssetBundleName(const Ref<TreasureHuntMetaData>& metaData)
{
    return metaData ? metaData->themedTreasureHuntAssetBundleName : std::string();
}

void TreasureHuntManager::FeatureDeactivatedHandler(const Ref<ActivatedFeatureInstanceData>& instance)
{
    // The data comes from the instance in the event, not from InstanceCustomData, which gives none
    // once no hunt is active. Instances whose data is of another type are ignored.
    const auto data = instance ? As<TreasureHuntInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
    if (data)
        CalculateNextTierAndLevelGroup(data->rewardClaimed);
}

void TreasureHuntManager::CalculateNextTierAndLevelGroup(bool won)
{
    const auto type = TypeCustomData();
    if (!type)
        return;
    const auto database = TreasureHuntLevelDatabase();
    // The cast comes before the subtraction, so an empty list gives -1 rather than a wrapped
    // unsigned value; the std::max below lifts that to 0.
    const int lastTier = database ? static_cast<int>(database->levelStubs.size()) - 1 : 0;
    // With three tiers, a win on tier 2 gives min(3, 2) and stays at 2, and a loss on tier 0 gives
    // max(-1, 0) and stays at 0.
    if (won)
        type->difficultyTier = std::min(type->difficultyTier + 1, std::max(lastTier, 0));
    else
        type->difficultyTier = std::max(type->difficultyTier - 1, 0);
    // Advances after a loss as well as a win, so the next hunt asks for a different group number
    // either way.
    ++type->levelGroup;
    Save();
}

void TreasureHuntManager::MergeFeatureInstanceStatesImplementor(const Ref<TreasureHuntInstanceCustomData>& toMerge,
                                                                const Ref<TreasureHuntInstanceCustomData>& current,
                                                                const Ref<TreasureHuntInstanceCustomData>& cloud)
{
    // Neither side can undo the other: progress 3 here and 5 in the cloud merge to 5, and a reward
    // claimed on one side stays claimed.
    toMerge->farthestCompletedLevel = std::max(current->farthestCompletedLevel, cloud->farthestCompletedLevel);
    toMerge->rewardClaimed = current->rewardClaimed || cloud->rewardClaimed;
}

void TreasureHuntManager::MergeFeatureTypeStateImplementor(const Ref<map::TreasureHuntTypeCustomData>& toMerge,
                                                           const Ref<map::TreasureHuntTypeCustomData>& current,
                                                           const Ref<map::TreasureHuntTypeCustomData>& cloud)
{
    // The fields are merged separately, so the result may match neither side: tier 2 with group 4
    // and tier 1 with group 6 become tier 2 with group 6.
    toMerge->difficultyTier = std::max(current->difficultyTier, cloud->difficultyTier);
    toMerge->levelGroup = std::max(current->levelGroup, cloud->levelGroup);
}

} // namespace fizzmere::events
