/*
 * Keeps the progress of a one-life challenge in the active instance's custom data, and ends the
 * challenge once its reward is claimed. LevelCompleted and ResetProgress both write through
 * SetFarthestCompletedLevel, which raises a revision, and then save through the provider. When
 * local and cloud states meet, that revision tells a recent reset from older but higher progress.
 * Levels come from the database of the challenge's own map, which in turn reads the progress kept
 * here.
 */
#include "events/one_life_challenge/OneLifeChallengeManager.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "events/one_life_challenge/OneLifeChallengeLevelDatabase.h"
#include "events/one_life_challenge/OneLifeChallengeMapButton.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/LevelMetaData.h"
#include "map/features/FeaturePopups.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::events {

using level::LevelProxy;
using liveops::ActivatedFeatureInstanceData;

void OneLifeChallengeInstanceCustomData::Describe(TypeBuilder<OneLifeChallengeInstanceCustomData>& type)
{
    // These short keys belong to the saved state: with a changed key, the values in existing saves
    // would no longer be found.
    type.Name("Fizzmere.OneLifeChallengeInstanceCustomData")
        .Base<map::MapFeatureInstanceCustomData>()
        .Json("rv", &OneLifeChallengeInstanceCustomData::revision)
        .Json("pr", &OneLifeChallengeInstanceCustomData::farthestCompletedLevel);
}

void OneLifeChallengeManager::Describe(TypeBuilder<OneLifeChallengeManager>& type)
{
    type.Name("OneLifeChallengeManager");
}

void OneLifeChallengeManager::RegisterTypes(TypeModule& module)
{
    OneLifeChallengeConfig::RegisterTypes(module);
    // Inside this class the plain name OneLifeChallengeLevelDatabase means the member function, so
    // the type has to be named with its namespace.
    module.Add<OneLifeChallengeInstanceCustomData, events::OneLifeChallengeLevelDatabase, OneLifeChallengeManager,
               OneLifeChallengeMapButton>();
}

OneLifeChallengeManager::OneLifeChallengeManager(Ref<liveops::FeatureManager> featureManager,
                                                 Ref<IOneLifeChallengeProvider> provider)
    : TypedMapFeatureHandler(featureManager), provider(std::move(provider))
{
    if (!featureManager)
        throw Error(ErrorKind::ArgumentNull, "featureManager");
    // The parameter of the same name was moved from in the initializer list, so the test has to
    // look at the member. featureManager was passed on by copy and can still be used below.
    if (!this->provider)
        throw Error(ErrorKind::ArgumentNull, "provider");
    // The popups register themselves with the map popup manager, which is why the new references
    // are dropped here.
    const Ref<OneLifeChallengeManager> self(this);
    (void)New<map::OneLifeChallengeStartPopup>(featureManager, self);
    (void)New<map::OneLifeChallengeSessionStartPopup>(featureManager, self);
    (void)New<map::OneLifeChallengeEndPopup>(featureManager, self);
}

OneLifeChallengeManager::~OneLifeChallengeManager() = default;

std::string OneLifeChallengeManager::GetTimeLeftAsText()
{
    return TimeLeftText(SecondsLeft(), LevelsLeft());
}

void OneLifeChallengeManager::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    // Only the activation stamp changes; progress and revision stay as they are. An instance
    // without activation data is left alone.
    if (instance && instance->featureInstanceActivationData)
        instance->featureInstanceActivationData->activationServerTimeStamp = -1;
}

Ref<JsonMap> OneLifeChallengeManager::UpgradeMetaData(const Ref<JsonMap>&, int fromVersion, int toVersion)
{
    throw Error(ErrorKind::NotSupported,
                fmt::format("The one-life challenge has no metadata upgrade from {} to {}", fromVersion, toVersion));
}

Ref<OneLifeChallengeInstanceCustomData>
OneLifeChallengeManager::NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&)
{
    // A new record starts at revision 0 with progress -1, so a state with any recorded write wins
    // a merge against it.
    return New<OneLifeChallengeInstanceCustomData>();
}

Ref<liveops::FeatureTypeCustomData> OneLifeChallengeManager::NewFeatureTypeCustomData()
{
    return New<liveops::FeatureTypeCustomData>();
}

std::optional<liveops::FeatureNotificationSettings> OneLifeChallengeManager::GetFeatureNotificationSettings() const
{
    return Config().featureNotificationSettings;
}

std::string OneLifeChallengeManager::GetNotificationText(TimeSpan timeLeft,
                                                         const Ref<ActivatedFeatureInstanceData>& instance)
{
    return provider->GetNotificationText(timeLeft, instance);
}

Ref<OneLifeChallengeLevelDatabase> OneLifeChallengeManager::OneLifeChallengeLevelDatabase() const
{
    // Asking first lets callers run before the collection is registered: LevelCount then gives 0
    // and GetNextLevel an invalid proxy.
    if (!foundation::ManagerRepository::Has<level::ILevelDatabaseCollection>())
        return nullptr;
    return foundation::ManagerRepository::Get<level::ILevelDatabaseCollection>()
        ->GetLevelDatabase<events::OneLifeChallengeLevelDatabase>(map::MapIdentifier::OneLifeChallenge);
}

int OneLifeChallengeManager::FarthestCompletedLevel() const
{
    const auto data = MapFeatureCustomData();
    return data ? data->farthestCompletedLevel : -1;
}

void OneLifeChallengeManager::SetFarthestCompletedLevel(int value)
{
    const auto data = MapFeatureCustomData();
    if (!data)
        return;
    // The revision rises even when the value stays the same or drops. Writing the field directly
    // would skip this, and a merge could then bring the old progress back.
    ++data->revision;
    data->farthestCompletedLevel = value;
}

int OneLifeChallengeManager::LevelCount() const
{
    const auto database = OneLifeChallengeLevelDatabase();
    if (!database || database->levelStubs.empty())
        return 0;
    // The count is read from set 0, whichever set the instance plays, so the sets need equal
    // lengths. With 7 levels and a farthest index of 6, LevelsLeft gives 0 and EventCompleted is
    // true.
    const auto gate = As<level::GateMetaData>(LevelProxy(*database, {0}).GetLevelMetaData());
    return gate ? gate->levelCount : 0;
}

LevelProxy OneLifeChallengeManager::GetNextLevel() const
{
    const auto database = OneLifeChallengeLevelDatabase();
    // Without progress, -1 + 1 gives index 0, the first level; after level 3 it gives 4.
    return database ? database->GetLevel(FarthestCompletedLevel() + 1) : LevelProxy::Invalid;
}

void OneLifeChallengeManager::LevelCompleted(const LevelProxy& level)
{
    // The index is stored without comparing it to the old one, so levels have to be completed in
    // the order GetNextLevel hands them out.
    SetFarthestCompletedLevel(level.Index());
    Save();
}

void OneLifeChallengeManager::ResetProgress()
{
    // Back to -1, so the next level is the first again. The raised revision carries this lower
    // value through a merge.
    SetFarthestCompletedLevel(-1);
    Save();
}

Routine OneLifeChallengeManager::ClaimReward()
{
    // The instance stays active until the provider's routine has ended, so its data can still be
    // read while the reward is granted and shown.
    co_yield provider->ClaimReward();
    DeactivateFeature();
}

void OneLifeChallengeManager::DeactivateFeature()
{
    if (const auto manager = GetFeatureManager())
        manager->DeactivateFeature(Self());
}

void OneLifeChallengeManager::Save()
{
    provider->Save();
}

void OneLifeChallengeManager::MergeFeatureInstanceStatesImplementor(
    const Ref<OneLifeChallengeInstanceCustomData>& toMerge, const Ref<OneLifeChallengeInstanceCustomData>& current,
    const Ref<OneLifeChallengeInstanceCustomData>& cloud)
{
    // The higher revision wins even when it lowers the progress: that is a reset after a lost level.
    toMerge->revision = std::max(current->revision, cloud->revision);
    // Equal revisions keep the better progress: 2 and 3 give 3. Otherwise the newer side counts
    // alone: revision 5 with progress 3 against revision 6 with progress -1 gives -1.
    if (current->revision == cloud->revision)
        toMerge->farthestCompletedLevel = std::max(current->farthestCompletedLevel, cloud->farthestCompletedLevel);
    else
        toMerge->farthestCompletedLevel =
            current->revision > cloud->revision ? current->farthestCompletedLevel : cloud->farthestCompletedLevel;
    // A claim on either side stands whatever the revisions say, so a merge cannot make a claimed
    // reward claimable again.
    toMerge->rewardClaimed = current->rewardClaimed || cloud->rewardClaimed;
}

} // namespace fizzmere::events
