/*
 * Runs a level rush, in which presents wait at set distances from the level where the player
 * began. Activation records that start level in the active instance's custom data, and progress is
 * the farthest unlocked level minus it. Rewards come from the configuration and are claimed
 * strictly in order, so one index tells which are taken. The accessors look the instance up afresh
 * on each call and give -1 when there is none, which is why the methods that do arithmetic on them
 * check for an active rush first. Setters change memory only; their callers save.
 */
#include "events/level_rush/LevelRushManager.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "events/level_rush/LevelRushPopups.h"
#include "events/level_rush/LevelRushPresent.h"
#include "game/boot/RiroraVava.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureDataAccess.h"
#include "liveops/features/FeatureManager.h"
#include "player_state/settings/IUserSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::events {

using liveops::ActivatedFeatureInstanceData;

// These short keys are the stored form of a rush, with progress kept under "rl". Changing a key
// would cut rushes saved earlier off from their values.
void LevelRushInstanceCustomData::Describe(TypeBuilder<LevelRushInstanceCustomData>& type)
{
    type.Name("Fizzmere.LevelRushInstanceCustomData")
        .Base<liveops::FeatureInstanceCustomData>()
        .Json("sl", &LevelRushInstanceCustomData::startLevel)
        .Json("rl", &LevelRushInstanceCustomData::progress)
        .Json("lrc", &LevelRushInstanceCustomData::latestRewardClaimed);
}

void LevelRushManager::Describe(TypeBuilder<LevelRushManager>& type)
{
    type.Name("LevelRushManager").Attributes(liveops::MainMapFeatureAttribute{});
}

void LevelRushManager::RegisterTypes(TypeModule& module)
{
    module.Add<LevelRushInstanceCustomData, LevelRushPresent, LevelRushManager>();
    RegisterLevelRushPopupTypes(module);
}

LevelRushManager::LevelRushManager(Ref<liveops::FeatureManager> featureManager, Ref<ILevelRushManagerProvider> provider,
                                   Ref<runtime::IConfigGetter<LevelRushConfig>> levelRushConfigGetter,
                                   Ref<player_state::IUserSettings> userSettings, Ref<game::IPlayerState> playerState)
    : featureManager(featureManager),
      provider(std::move(provider)),
      configGetter(std::move(levelRushConfigGetter)),
      userSettings(std::move(userSettings)),
      playerState(std::move(playerState))
{
    // The feature manager was copied into its member, so the parameter can still be tested.
    // Provider, settings and player state were moved from, so their checks need this-> to reach
    // the member instead of the emptied parameter.
    if (!featureManager)
        throw Error(ErrorKind::ArgumentNull, "featureManager");
    if (!this->provider)
        throw Error(ErrorKind::ArgumentNull, "provider");
    if (!configGetter)
        throw Error(ErrorKind::ArgumentNull, "levelRushConfigGetter");
    if (!this->userSettings)
        throw Error(ErrorKind::ArgumentNull, "userSettings");
    if (!this->playerState)
        throw Error(ErrorKind::ArgumentNull, "playerState");
    // The merge of a rush reads the merged farthest level.
    featureManager->AddMergeDependency(TypeOf<level::MainProgressionManager::PersistableState>());
    // The popups come last, after the checks, so they receive a manager whose dependencies are all
    // set. Their references are dropped at once; nothing here keeps them.
    const Ref<LevelRushManager> self(this);
    (void)New<LevelRushStartedPopup>(self, featureManager);
    (void)New<LevelRushEndedPopup>(self);
    (void)New<LevelRushRewardPopup>(self);
    (void)New<LevelRushStartupPopup>(self);
    (void)New<LevelRushLocalStartedPopup>(self);
}

LevelRushManager::~LevelRushManager() = default;

Ref<LevelRushInstanceCustomData> LevelRushManager::NewFeatureInstanceCustomData(const Ref<liveops::FeatureData>&)
{
    return New<LevelRushInstanceCustomData>();
}

Ref<liveops::FeatureTypeCustomData> LevelRushManager::NewFeatureTypeCustomData()
{
    return New<liveops::FeatureTypeCustomData>();
}

// Combines the local and the cloud state of one rush by taking the farther value of each. The
// start level is derived instead of chosen, so that start plus progress again equals the farthest
// level: with progress 4 and 6 and farthest level 50, progress becomes 6 and the start 44.
void LevelRushManager::MergeFeatureInstanceStates(const Ref<LevelRushInstanceCustomData>& toMerge,
                                                  const Ref<LevelRushInstanceCustomData>& current,
                                                  const Ref<LevelRushInstanceCustomData>& cloud)
{
    toMerge->latestRewardClaimed = std::max(current->latestRewardClaimed, cloud->latestRewardClaimed);
    toMerge->progress = std::max(current->progress, cloud->progress);
    toMerge->startLevel = FarthestUnlockedLevelIndex() - toMerge->progress;
}

// Overwrites the activation time with -1 and saves, so the change outlasts a restart. An instance
// without activation data is left alone and causes no save.
void LevelRushManager::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    if (!instance || !instance->featureInstanceActivationData)
        return;
    instance->featureInstanceActivationData->activationServerTimeStamp = -1;
    SaveLocal();
}

Ref<JsonMap> LevelRushManager::UpgradeMetaData(const Ref<JsonMap>&, int fromVersion, int toVersion)
{
    throw Error(ErrorKind::NotSupported,
                fmt::format("The level rush has no metadata upgrade from {} to {}", fromVersion, toVersion));
}

std::optional<liveops::FeatureNotificationSettings> LevelRushManager::GetFeatureNotificationSettings() const
{
    return Config().featureNotificationSettings;
}

std::string LevelRushManager::GetNotificationText(TimeSpan timeLeft, const Ref<ActivatedFeatureInstanceData>& instance)
{
    return provider->GetTextForNotification(timeLeft, instance);
}

// Returns a copy, so a caller that keeps it works on one consistent set of rewards. A missing
// section gives the defaults, which are disabled and without rewards, and ShouldActivateLevelRush
// then refuses.
LevelRushConfig LevelRushManager::Config() const
{
    const auto section = configGetter->Get();
    return section ? *section : LevelRushConfig{};
}

int LevelRushManager::FarthestUnlockedLevelIndex() const
{
    return playerState->FarthestUnlockedLevelIndex();
}

// The feature manager takes the handler as a non-const reference, while the queries that pass it
// are const; hence the cast.
Ref<liveops::IFeatureTypeHandler> LevelRushManager::Self() const
{
    return Ref<liveops::IFeatureTypeHandler>(const_cast<LevelRushManager*>(this));
}

bool LevelRushManager::HasActiveRush() const
{
    const auto manager = GetFeatureManager();
    return manager && manager->HasActiveFeature(Self());
}

// Returns -1 without a rush. HasActiveRush has already found the feature manager, so the second
// lookup is used without a check.
int LevelRushManager::SecondsLeft() const
{
    if (!HasActiveRush())
        return -1;
    return GetFeatureManager()->GetStabilizedTimeLeftToFeatureDurationEnd(Self());
}

// The one way to the stored state of the rush. Null, for no feature manager or no activated
// instance, makes the getters below return -1 and the setters do nothing.
Ref<LevelRushInstanceCustomData> LevelRushManager::CustomData() const
{
    const auto manager = GetFeatureManager();
    if (!manager)
        return nullptr;
    const auto instance = manager->GetActivatedFeature(Self());
    return instance ? Cast<LevelRushInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

int LevelRushManager::StartLevel() const
{
    const auto data = CustomData();
    return data ? data->startLevel : -1;
}

int LevelRushManager::Progress() const
{
    const auto data = CustomData();
    return data ? data->progress : -1;
}

void LevelRushManager::SetProgress(int value)
{
    if (const auto data = CustomData())
        data->progress = value;
}

int LevelRushManager::LatestRewardClaimed() const
{
    const auto data = CustomData();
    return data ? data->latestRewardClaimed : -1;
}

void LevelRushManager::SetLatestRewardClaimed(int value)
{
    if (const auto data = CustomData())
        data->latestRewardClaimed = value;
}

// Compares by value, level index and items alike, so two identical rewards both yield the index of
// the first. A reward that is not in the configuration gives -1.
int LevelRushManager::GetRewardIndex(const LevelRushConfig::Reward& reward) const
{
    const auto rewards = Config().levelRushRewards;
    const auto found = std::ranges::find(rewards, reward);
    return found == rewards.end() ? -1 : static_cast<int>(found - rewards.begin());
}

// Turns a reward's distance into a real level index: a start level of 40 and a levelIndex of 5
// give 45. Without a rush StartLevel() is -1, so the sum means something only while one is active.
int LevelRushManager::GetLevelIndexFromRewardIndex(int rewardIndex) const
{
    const auto rewards = Config().levelRushRewards;
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(rewards.size()))
        return Unreachable;
    return rewards[rewardIndex].levelIndex + StartLevel();
}

int LevelRushManager::GetLevelIndexFromReward(const LevelRushConfig::Reward& reward) const
{
    return GetLevelIndexFromRewardIndex(GetRewardIndex(reward));
}

// One comparison is enough because claiming goes in order: with 2 as the latest claimed index,
// rewards 0, 1 and 2 count as claimed.
bool LevelRushManager::IsRewardClaimed(const LevelRushConfig::Reward& reward) const
{
    return LatestRewardClaimed() >= GetRewardIndex(reward);
}

// Looks only at the next reward in order. After the last one the lookup yields Unreachable, which
// has to lie above every real level index for this to turn false.
bool LevelRushManager::HasUnclaimedRewards() const
{
    return HasActiveRush() && FarthestUnlockedLevelIndex() >= GetLevelIndexFromRewardIndex(LatestRewardClaimed() + 1);
}

bool LevelRushManager::IsLevelIndexReward(int levelIndex) const
{
    const int count = static_cast<int>(Config().levelRushRewards.size());
    for (int i = 0; i < count; ++i)
        if (GetLevelIndexFromRewardIndex(i) == levelIndex)
            return true;
    return false;
}

// Searches from the end for the highest reward whose level exists. With start 40, distances 5, 10
// and 20 and 55 levels, the targets are 45, 50 and 60; 60 is out of range, so the result is 1. It
// is -1 if none fits.
int LevelRushManager::GetLastAvailableRewardIndex() const
{
    const int levelCount = LevelCount();
    for (int i = static_cast<int>(Config().levelRushRewards.size()) - 1; i >= 0; --i)
        if (GetLevelIndexFromRewardIndex(i) < levelCount)
            return i;
    return -1;
}

bool LevelRushManager::ShouldActivateLevelRush() const
{
    const auto config = Config();
    // A configuration without rewards has no first present to place, so it starts nothing.
    if (!config.featureEnabled || config.levelRushRewards.empty())
        return false;
    // This compares the level number shown to players, while the check below works with level
    // indices; the two must not be mixed.
    if (playerState->FarthestUnlockedLevelHumanNumber() < config.levelRequired)
        return false;
    // The first present must land below the last available index. With a maximum of 100 and a
    // distance of 5, farthest level 94 passes and 95 does not. front() relies on the check for
    // empty rewards above.
    if (FarthestUnlockedLevelIndex() + config.levelRushRewards.front().levelIndex >= provider->MaxAvailableLevelIndex())
        return false;
    const auto manager = GetFeatureManager();
    return manager && manager->CanActivateFeature(Self());
}

bool LevelRushManager::ShouldDeactivateLevelRush() const
{
    const auto manager = GetFeatureManager();
    return manager && manager->ShouldDeactivateFeature(Self());
}

void LevelRushManager::ActivateLevelRush(const Ref<liveops::FeatureData>& feature)
{
    const auto manager = GetFeatureManager();
    if (!manager)
        return;
    SetInitialLevelRushValues(manager->ActivateFeature(Self(), feature));
}

// The local counterpart of ActivateLevelRush: there is no feature data, and the duration comes
// from the configuration. Both leave a failed activation to SetInitialLevelRushValues, which
// ignores a null instance.
void LevelRushManager::ActivateLocalLevelRush()
{
    const auto manager = GetFeatureManager();
    if (!manager)
        return;
    SetInitialLevelRushValues(manager->ActivateLocalFeature(Self(), Config().maxPlayTimeDurationLocal));
}

// Anchors a new rush at the farthest level the player has unlocked. The latest claimed index is
// not touched and keeps the value the instance's data came with.
void LevelRushManager::SetInitialLevelRushValues(const Ref<ActivatedFeatureInstanceData>& instance)
{
    if (!instance)
        return;
    const auto data = As<LevelRushInstanceCustomData>(instance->GetCustomInstanceData());
    if (!data)
        return;
    data->startLevel = FarthestUnlockedLevelIndex();
    data->progress = 0;
    SaveLocal();
}

void LevelRushManager::DeactivateLevelRush()
{
    if (const auto manager = GetFeatureManager())
        manager->DeactivateFeature(Self());
}

// Recomputes progress from the two levels instead of counting up, so repeated calls do no harm. A
// start of 40 and a farthest level of 43 give 3.
void LevelRushManager::RefreshPlayerProgress()
{
    if (!HasActiveRush())
        return;
    SetProgress(FarthestUnlockedLevelIndex() - StartLevel());
    SaveLocal();
}

// Returns nullopt without a rush, but an empty list when a rush is active and no present was
// placed, so callers can tell the two apart.
std::optional<std::vector<Weak<LevelRushPresent>>> LevelRushManager::SpawnPresentsIfNeeded()
{
    if (!HasActiveRush())
        return std::nullopt;
    std::vector<Weak<LevelRushPresent>> presents;
    const auto rewards = Config().levelRushRewards;
    const int claimed = LatestRewardClaimed();
    const int levelCount = LevelCount();
    for (int i = 0; i < static_cast<int>(rewards.size()); ++i)
    {
        // Skips rewards already taken and those beyond the last level: with claimed at 1, spawning
        // begins at index 2.
        if (claimed >= i || GetLevelIndexFromRewardIndex(i) >= levelCount)
            continue;
        const Weak<LevelRushPresent> present = provider->SpawnPresent(rewards[i]);
        if (!present)
            continue;
        // Ties the present to its reward's position in the configuration. The position in the
        // returned list can differ, since skipped rewards leave no gap there.
        present->rewardIndex = i;
        presents.push_back(present);
    }
    return presents;
}

// Claims every reward the player has reached, one after another. With targets at 45, 50 and 60 and
// farthest level 51, it grants the first two and stops.
Routine LevelRushManager::TryClaimReward()
{
    if (!HasActiveRush() || !HasUnclaimedRewards())
        co_return;
    // This copy lives through the wait below, so the index stays valid even if the configuration
    // changes while the reward is being granted.
    const auto rewards = Config().levelRushRewards;
    const int index = LatestRewardClaimed() + 1;
    if (index >= static_cast<int>(rewards.size()))
        co_return;
    // Recorded first: a kill before the grant loses this reward rather than paying it twice.
    SetLatestRewardClaimed(index);
    SaveLocal();
    co_yield provider->ClaimReward(rewards[index]);
    // The last reward ends the rush, but only after its grant has finished. With three rewards
    // this is index 2.
    if (index >= static_cast<int>(rewards.size()) - 1)
    {
        DeactivateLevelRush();
        co_return;
    }
    // The claimed index has moved on by now, so this asks about the following reward, and the
    // nested call waits for its own grant in turn.
    if (HasUnclaimedRewards())
        co_yield TryClaimReward();
}

void LevelRushManager::SaveLocal()
{
    userSettings->SaveLocalSettings();
}

} // namespace fizzmere::events
