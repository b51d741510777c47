/*
 * Counts wins in a row on the activated feature instance and turns the count into a tier with its
 * bonuses. Nearly all reads go through Instance() and the feature manager, so an absent manager or
 * instance yields empty values. IsLocalFeature decides whether tiers and kind come from the
 * configuration or from the instance's metadata. IncreaseProgress and ResetProgress both write
 * through SetProgress, which saves the settings and marks a change for the progress popup.
 * ShouldStart guards activation, and FadeToBlack ends a streak that is due to end.
 */
#include "liveops/hot_streak/HotStreakManager.h"

#include "analytics/client/IAnalytics.h"
#include "content/localization/L.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakPopups.h"
#include "player_state/settings/IUserSettings.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::liveops::hot_streak {

namespace {

// Looked up in the feature's raw metadata map, since HotStreakMetaData declares no member for it.
constexpr std::string_view IsLocalKey = "isLocal";

} // namespace

void HotStreakManager::RegisterTypes(TypeModule& module)
{
    RegisterHotStreakDataTypes(module);
    module.Add<HotStreakManager>("VelmoraModules.HotStreak.HotStreakManager")
        .Implements<IFeatureTypeHandler>()
        .Attributes(MainMapFeatureAttribute{});
    module.Add<HotStreakTierReachedEvent>("VelmoraModules.HotStreak.HotStreakTierReachedEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(analytics::EventAttribute{"hotStreakTierReached"})
        .Field("FeatureInstanceID", &HotStreakTierReachedEvent::FeatureInstanceID)
        .Field("LevelMapNumber", &HotStreakTierReachedEvent::LevelMapNumber)
        .Field("TierReached", &HotStreakTierReachedEvent::TierReached);
    module.Add<HotStreakLostEvent>("VelmoraModules.HotStreak.HotStreakLostEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(analytics::EventAttribute{"hotStreakLost"})
        .Field("FeatureInstanceID", &HotStreakLostEvent::FeatureInstanceID)
        .Field("LevelMapNumber", &HotStreakLostEvent::LevelMapNumber)
        .Field("TierReached", &HotStreakLostEvent::TierReached)
        .Field("StreakLength", &HotStreakLostEvent::StreakLength);
    RegisterHotStreakPopupTypes(module);
}

Ref<HotStreakManager> HotStreakManager::Find()
{
    // The instance check lets callers ask before the feature manager exists. They get null then
    // and must test for it, as the map button does.
    return FeatureManager::Instance() ? FeatureManager::GetFeatureHandler<HotStreakManager>() : nullptr;
}

HotStreakManager::HotStreakManager(Dependencies dependencies) : with(std::move(dependencies))
{
    // Without a popup manager the streak still counts and saves; it merely registers no popups.
    if (!with.mapPopups)
        return;
    with.mapPopups->RegisterPopupObject(New<HotStreakStartPopup>(this));
    with.mapPopups->RegisterPopupObject(New<HotStreakProgressPopup>(this));
    with.mapPopups->RegisterPopupObject(New<HotStreakSessionPopup>(this));
}

Ref<IFeatureManager> HotStreakManager::Features() const
{
    // Empty once the feature manager is gone. Each caller tests the result and then returns a
    // neutral value or does nothing.
    return with.featureManager.Lock();
}

Ref<ActivatedFeatureInstanceData> HotStreakManager::Instance() const
{
    const Ref<IFeatureManager> features = Features();
    // The handler itself is the lookup key and is passed as non-const, hence the cast in this and
    // the other const methods.
    return features ? features->GetActivatedFeature(const_cast<HotStreakManager*>(this)) : nullptr;
}

Ref<HotStreakInstanceCustomData> HotStreakManager::InstanceState() const
{
    const auto instance = Instance();
    return instance ? As<HotStreakInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

Ref<HotStreakMetaData> HotStreakManager::InstanceMetaData() const
{
    const auto instance = Instance();
    const Ref<IFeatureManager> features = Features();
    return instance && features ? features->GetFeatureInstanceMetaData<HotStreakMetaData>(instance->GetFeatureData())
                                : nullptr;
}

std::string HotStreakManager::InstanceId() const
{
    const auto instance = Instance();
    return instance ? instance->Id() : std::string();
}

void HotStreakManager::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    // Only an instance that has activation data is changed, but the settings are saved in either
    // case.
    if (instance && instance->featureInstanceActivationData)
        instance->featureInstanceActivationData->activationServerTimeStamp = -1;
    with.settings->SaveLocalSettings();
}

void HotStreakManager::FadeToBlack()
{
    // Within this class a streak is ended only here, at a fade, and not by a timer.
    if (ShouldDeactivateHotStreak())
        DeactivateHotStreak();
}

Ref<JsonMap> HotStreakManager::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion)
{
    // Only single steps are accepted. The steps 0 to 1 and 1 to 2 hand back the same map, while a
    // direct 0 to 2 or a downgrade throws.
    if ((fromVersion == 0 && toVersion == 1) || (fromVersion == 1 && toVersion == 2))
        return metaData;
    throw Error(ErrorKind::NotSupported, fmt::format("The hot streak cannot upgrade its metadata from version {} to {}",
                                                     fromVersion, toVersion));
}

Ref<HotStreakInstanceCustomData> HotStreakManager::NewFeatureInstanceCustomData(const Ref<FeatureData>&)
{
    return New<HotStreakInstanceCustomData>();
}

Ref<HotStreakTypeCustomData> HotStreakManager::NewFeatureTypeCustomData()
{
    return New<HotStreakTypeCustomData>();
}

void HotStreakManager::MergeFeatureInstanceStates(const Ref<HotStreakInstanceCustomData>& toMerge,
                                                  const Ref<HotStreakInstanceCustomData>& current,
                                                  const Ref<HotStreakInstanceCustomData>& cloud)
{
    // Counts of 3 and 5 merge to 5, and a count reset to 0 yields to the copy that still holds a
    // streak.
    toMerge->progress = std::max(current->progress, cloud->progress);
}

void HotStreakManager::MergeFeatureTypeState(const Ref<HotStreakTypeCustomData>& toMerge,
                                             const Ref<HotStreakTypeCustomData>& current,
                                             const Ref<HotStreakTypeCustomData>& cloud)
{
    // Once set on either side the flag stays set, so a merge cannot make the local streak
    // available a second time.
    toMerge->hasEverStartedLocalFeature = current->hasEverStartedLocalFeature || cloud->hasEverStartedLocalFeature;
}

std::optional<FeatureNotificationSettings> HotStreakManager::GetFeatureNotificationSettings() const
{
    return with.provider->Config()->featureNotificationSettings;
}

std::string HotStreakManager::GetNotificationText(TimeSpan timeLeft, const Ref<ActivatedFeatureInstanceData>& instance)
{
    return with.provider->GetTextForNotification(timeLeft, instance);
}

bool HotStreakManager::IsHotStreakActive() const
{
    const Ref<IFeatureManager> features = Features();
    return with.provider->Config()->featureEnabled && features &&
           features->HasActiveFeature(const_cast<HotStreakManager*>(this));
}

bool HotStreakManager::IsLocalFeature() const
{
    const auto instance = Instance();
    const Ref<FeatureData> feature = instance ? instance->GetFeatureData() : nullptr;
    if (!feature || !feature->metaData)
        return false;
    const Any* isLocal = feature->metaData->Find(IsLocalKey);
    // Only a boolean true makes the streak local. A missing key, or the text "true", counts as
    // scheduled.
    return isLocal && isLocal->Is<bool>() && isLocal->Get<bool>();
}

int HotStreakManager::Progress() const
{
    // The kill switch hides the stored count without erasing it: 4 saved wins read as 0 while it
    // is off, and as 4 again once it is back on, provided the instance still stands.
    if (!IsHotStreakActive())
        return 0;
    const auto state = InstanceState();
    return state ? state->progress : 0;
}

void HotStreakManager::SetProgress(int value)
{
    if (!IsHotStreakActive())
        return;
    const auto state = InstanceState();
    if (!state)
        return;
    previousProgress = state->progress;
    state->progress = value;
    // With a last tier at 5 wins, going from 4 to 5 is worth showing and going from 5 to 6 is not.
    // A reset from 6 to 0 is, since 0 is within the limit. The flag is only ever raised here;
    // ShowProgressViewAndWait lowers it.
    if (value != previousProgress && value <= MaxWins())
        progressChanged = true;
    with.settings->SaveLocalSettings();
}

std::vector<HotStreakTier> HotStreakManager::GetTiers() const
{
    if (!Instance())
        return {};
    // A local streak reads the current configuration at each call, so a configuration change also
    // alters one that is already running. A scheduled streak keeps to its own metadata.
    if (IsLocalFeature())
        return with.provider->Config()->tiers;
    const auto metaData = InstanceMetaData();
    return metaData ? metaData->tiers : std::vector<HotStreakTier>();
}

std::optional<std::string> HotStreakManager::GetHotStreakType() const
{
    if (!Instance())
        return std::nullopt;
    if (IsLocalFeature())
        return with.provider->Config()->hotStreakType;
    const auto metaData = InstanceMetaData();
    return metaData ? metaData->hotStreakType : std::nullopt;
}

int HotStreakManager::CurrentTierIndex() const
{
    const std::vector<HotStreakTier> tiers = GetTiers();
    const int progress = Progress();
    // Searching from the end makes the first match the highest tier, which relies on the tiers
    // being sorted by rising requiredWins. With tiers at 1, 3 and 5 wins and a progress of 4, the
    // 5 fails and the 3 matches, giving index 1.
    for (int i = static_cast<int>(tiers.size()) - 1; i >= 0; --i)
        if (tiers[static_cast<std::size_t>(i)].requiredWins <= progress)
            return i;
    return -1;
}

HotStreakTier HotStreakManager::CurrentTier() const
{
    const std::vector<HotStreakTier> tiers = GetTiers();
    const int index = CurrentTierIndex();
    // Below the first tier the result is a default tier with no bonuses and no extra moves, so
    // CurrentTierBonus needs no check of its own.
    return index >= 0 ? tiers[static_cast<std::size_t>(index)] : HotStreakTier{};
}

std::vector<player_state::ItemAmount> HotStreakManager::GetBonusForTier(int tierIndex) const
{
    const std::vector<HotStreakTier> tiers = GetTiers();
    if (tierIndex < 0 || tierIndex >= static_cast<int>(tiers.size()))
        return {};
    return tiers[static_cast<std::size_t>(tierIndex)].bonuses;
}

int HotStreakManager::MaxWins() const
{
    const std::vector<HotStreakTier> tiers = GetTiers();
    // Takes the last entry, not the largest, so this depends on the same rising order as
    // CurrentTierIndex.
    return tiers.empty() ? 0 : tiers.back().requiredWins;
}

int HotStreakManager::SecondsLeft() const
{
    const Ref<IFeatureManager> features = Features();
    if (!features)
        return 0;
    // A negative time left, for a streak past its end, becomes 0.
    return std::max(0, features->GetStabilizedTimeLeftToFeatureDurationEnd(
                           IFeatureManager::Handler(const_cast<HotStreakManager*>(this))));
}

std::string HotStreakManager::GetTimeRemainingForHotStreakAsString() const
{
    return L::FormatSecondsAsColumnSeparated(SecondsLeft(), L::Get("Ended"));
}

void HotStreakManager::IncreaseProgress(int levelNumber)
{
    if (!IsHotStreakActive())
        return;
    // The count goes up before the event is filled, so the logged tier includes this win. With
    // tiers at 1, 3 and 5, the win from 2 to 3 logs TierReached 2. The event is sent for each
    // counted win, also when the tier stays the same.
    SetProgress(Progress() + 1);
    HotStreakTierReachedEvent event;
    event.FeatureInstanceID = InstanceId();
    event.LevelMapNumber = levelNumber;
    event.TierReached = CurrentTierIndex() + 1;
    with.analytics->LogEvent(event);
}

void HotStreakManager::ResetProgress(int levelNumber)
{
    if (!IsHotStreakActive())
        return;
    // The event must be filled before the count is cleared, because the tier and length are read
    // live. With tiers at 1, 3 and 5, a loss at 4 wins logs tier 2 and length 4; after the reset
    // both would come from a count of 0.
    HotStreakLostEvent event;
    event.FeatureInstanceID = InstanceId();
    event.LevelMapNumber = levelNumber;
    event.TierReached = CurrentTierIndex() + 1;
    event.StreakLength = Progress();
    with.analytics->LogEvent(event);
    SetProgress(0);
}

bool HotStreakManager::ShouldActiveLocalHotStreak() const
{
    return ShouldStart(true);
}

bool HotStreakManager::ShouldActivateHotStreak() const
{
    return ShouldStart(false);
}

bool HotStreakManager::ShouldStart(bool local) const
{
    const auto config = with.provider->Config();
    const Ref<IFeatureManager> features = Features();
    if (!config->featureEnabled || !features)
        return false;
    auto* self = const_cast<HotStreakManager*>(this);
    const auto typeData = features->GetFeatureTypeCustomData<HotStreakTypeCustomData>(IFeatureManager::Handler(self));
    // The first streak is started by the device; once it has, only the schedule starts one.
    const bool startedLocally = typeData && typeData->hasEverStartedLocalFeature;
    // The two paths exclude each other through startedLocally, and missing type data counts as not
    // started. Level limits are inclusive: a requirement of 20 is met at level 20.
    if (local)
        return !startedLocally && with.farthestUnlockedLevel() >= config->levelRequiredLocal &&
               features->CanActivateLocalFeature(self);
    // A player who has never had the local streak gets no scheduled one, whatever their level.
    return startedLocally && with.farthestUnlockedLevel() >= config->levelRequiredGlobal &&
           features->CanActivateFeature(self);
}

// Checks no start conditions itself, so callers should first ask ShouldActiveLocalHotStreak for a
// local streak or ShouldActivateHotStreak for a scheduled one.
void HotStreakManager::ActivateHotStreak(bool local)
{
    const Ref<IFeatureManager> features = Features();
    if (!features)
        return;
    if (!local)
    {
        features->ActivateFeature(this);
        return;
    }
    features->ActivateLocalFeature(this, with.provider->Config()->maxPlayTimeDurationLocal);
    // Without this flag ShouldStart would keep offering the local streak and never a scheduled
    // one. It is set before the save so that it is stored together with the activation.
    if (const auto typeData = features->GetFeatureTypeCustomData<HotStreakTypeCustomData>(this))
        typeData->hasEverStartedLocalFeature = true;
    with.settings->SaveLocalSettings();
}

bool HotStreakManager::ShouldDeactivateHotStreak() const
{
    const Ref<IFeatureManager> features = Features();
    return features && features->ShouldDeactivateFeature(const_cast<HotStreakManager*>(this));
}

void HotStreakManager::DeactivateHotStreak()
{
    if (const Ref<IFeatureManager> features = Features())
        features->DeactivateFeature(this);
}

Routine HotStreakManager::ShowProgressViewAndWait()
{
    co_yield with.provider->ShowProgressViewAndWait();
    // Runs only after the popup has closed, so ProgressChanged stays true while the popup is open.
    progressChanged = false;
}

} // namespace fizzmere::liveops::hot_streak
