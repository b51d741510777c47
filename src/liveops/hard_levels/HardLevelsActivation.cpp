/*
 * Matches levels to activated hard-levels instances and takes those instances from available to
 * activated to ended. Questions about a level go through FindInstance, which walks the feature
 * manager's current list each time, so no match is cached here. RefreshFeatures compares the
 * ranges with the player's farthest unlocked level, activating first and ending second, and raises
 * OnHardLevelsChanged at most once for both steps. The popups' side marks an instance as started,
 * which restarts its clock, and later ends it by level and state.
 */
#include "liveops/hard_levels/HardLevelsActivation.h"

#include "core/Error.h"
#include "level/data/LevelProxy.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"
#include "player_state/settings/IUserSettings.h"

#include <algorithm>

namespace fizzmere::liveops::hard_levels {

namespace {

// For a range from 20 to 29, Start matches only level 20 and End only level 29. A range of a
// single level matches both.
bool Matches(const HardLevelRange& range, int humanNumber, RangeMatchFilter filter)
{
    switch (filter)
    {
    case RangeMatchFilter::Start: return humanNumber == range.fromHumanNumber;
    case RangeMatchFilter::End: return humanNumber == range.toHumanNumber;
    case RangeMatchFilter::Any: break;
    }
    return range.Contains(humanNumber);
}

} // namespace

ActivationData::ActivationData(Ref<HardLevelsMetaData> metaData, Ref<HardLevelsInstanceCustomData> customData)
    : metaData(std::move(metaData)), customData(std::move(customData))
{}

// An instance without custom data counts as not having shown the popup.
bool ActivationData::HasShowedStartedPopup() const
{
    return customData && customData->showedStartedPopup;
}

HardLevelsActivation::HardLevelsActivation(Ref<IFeatureManager> featureManager, Ref<HardLevelsFeatureHandler> handler,
                                           Ref<player_state::IUserSettings> userSettings,
                                           Ref<level::IMainProgression> mainProgression)
    : featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      userSettings(std::move(userSettings)),
      mainProgression(std::move(mainProgression))
{}

// The result can be null, for a null feature among others, so callers test it before reading the
// range.
Ref<HardLevelsMetaData> HardLevelsActivation::MetaDataOf(const Ref<FeatureData>& feature)
{
    return feature ? featureManager->GetFeatureInstanceMetaData<HardLevelsMetaData>(feature) : nullptr;
}

Ref<HardLevelsInstanceCustomData>
HardLevelsActivation::CustomDataOf(const IFeatureManager::ActivatedInstance& instance) const
{
    return As<HardLevelsInstanceCustomData>(instance->GetCustomInstanceData());
}

std::optional<HardLevelsActivation::Match> HardLevelsActivation::FindInstance(const level::LevelProxy& level,
                                                                              RangeMatchFilter filter)
{
    if (!level.IsValid())
        return std::nullopt;
    const std::vector<std::string> descriptors = level.AnalyticsDescriptors();
    // The first descriptor is read below, which needs a non-empty list.
    if (descriptors.empty())
        return std::nullopt;
    const int humanNumber = level.HumanNumber();
    for (const IFeatureManager::ActivatedInstance& instance : featureManager->GetActivatedFeatures(handler))
    {
        const Ref<HardLevelsMetaData> metaData = MetaDataOf(instance->GetFeatureData());
        // The context is compared as well as the number, because levels of different databases can
        // share a human number. When several instances fit, the first in the manager's order wins.
        if (metaData && metaData->LevelDatabaseContext() == descriptors.front() &&
            Matches(metaData->LevelRange(), humanNumber, filter))
            return Match{instance, metaData};
    }
    return std::nullopt;
}

void HardLevelsActivation::RefreshFeatures()
{
    // Both results are stored before they are combined; calling the two inside the || would skip
    // the ending step whenever something was activated.
    const bool activated = ActivateReachableRanges();
    const bool ended = EndRangesOutOfReach();
    if (activated || ended)
        OnHardLevelsChanged.Raise();
}

bool HardLevelsActivation::ActivateReachableRanges()
{
    const int farthest = mainProgression->GetFarthestUnlockedLevelHumanNumber();
    bool activated = false;
    for (const Ref<FeatureData>& feature : featureManager->GetAvailableFeatures(handler))
    {
        if (!featureManager->CanActivateFeature(handler, feature))
            continue;
        const Ref<HardLevelsMetaData> metaData = MetaDataOf(feature);
        // Only the upper end is tested. For a range from 20 to 29, a player at 5 or at 29 gets it
        // activated, while one at 30 has passed it. The activation call comes last, so it runs
        // only for a fitting range, and only its success counts as a change.
        if (metaData && farthest <= metaData->LevelRange().toHumanNumber &&
            featureManager->ActivateFeature(handler, feature))
            activated = true;
    }
    return activated;
}

// A range the player never reached, or has gone past, would otherwise keep its levels hard: only a range the player
// stands in has a popup that ends it.
bool HardLevelsActivation::EndRangesOutOfReach()
{
    const int farthest = mainProgression->GetFarthestUnlockedLevelHumanNumber();
    bool ended = false;
    for (const IFeatureManager::ActivatedInstance& instance : featureManager->GetActivatedFeatures(handler))
    {
        const Ref<HardLevelsMetaData> metaData = MetaDataOf(instance->GetFeatureData());
        // For an expired range from 20 to 29, a player whose farthest level is 25 is skipped here
        // and left to the popup, while one at 5 or 35 goes on to the checks below.
        if (!metaData || !featureManager->ShouldDeactivateFeature(handler, instance) ||
            metaData->LevelRange().Contains(farthest))
            continue;
        const Ref<HardLevelsInstanceCustomData> customData = CustomDataOf(instance);
        if (featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(instance) >= 1 &&
            instance->GetFeatureData()->maxDuration != 0 && !(customData && customData->showedStartedPopup))
            return false;
        featureManager->DeactivateFeature(handler, instance);
        ended = true;
    }
    return ended;
}

// The custom data is passed on as a reference to the instance's own object, so a later
// MarkHardlLevelAsActivated shows in data handed out earlier.
Ref<ActivationData> HardLevelsActivation::GetActivationDataForLevelInRange(const level::LevelProxy& level,
                                                                           RangeMatchFilter filter)
{
    const std::optional<Match> match = FindInstance(level, filter);
    return match ? New<ActivationData>(match->metaData, CustomDataOf(match->instance)) : nullptr;
}

bool HardLevelsActivation::IsFeatureExpired(const level::LevelProxy& level)
{
    const std::optional<Match> match = FindInstance(level, RangeMatchFilter::Any);
    return match && featureManager->ShouldDeactivateFeature(handler, match->instance);
}

bool HardLevelsActivation::ShouldDeactivate(const level::LevelProxy& level)
{
    const std::optional<Match> match = FindInstance(level, RangeMatchFilter::Any);
    return !match || featureManager->ShouldDeactivateFeature(handler, match->instance);
}

void HardLevelsActivation::MarkHardlLevelAsActivated(const level::LevelProxy& level)
{
    const std::optional<Match> match = FindInstance(level, RangeMatchFilter::Any);
    if (!match)
        return;
    // The flag needs custom data to be stored in, but the clock below is restarted even without
    // it.
    if (const Ref<HardLevelsInstanceCustomData> customData = CustomDataOf(match->instance))
        customData->showedStartedPopup = true;
    // Moves the end of the duration. With a maxDuration of 3600, an instance activated at 1000 and
    // marked at 1600 runs out at 5200 instead of 4600. Saving comes after both changes so that it
    // covers them.
    match->instance->featureInstanceActivationData->activationServerTimeStamp = featureManager->ServerTime();
    userSettings->SaveLocalSettings();
}

void HardLevelsActivation::DeactivateHardLevels(const level::LevelProxy& level, EventState state)
{
    // Tested before the lookup, so a wrong state throws even when no instance covers the level.
    if (state != EventState::Completed && state != EventState::Expired)
        throw Error(ErrorKind::InvalidOperation, "Hard levels should only deactivate due to completion or expiration");
    // Completion counts only on the last level of the range: for 20 to 29, Completed on level 25
    // does nothing, while Expired ends the instance from any level in it.
    const std::optional<Match> match =
        FindInstance(level, state == EventState::Completed ? RangeMatchFilter::End : RangeMatchFilter::Any);
    if (!match)
        return;
    featureManager->DeactivateFeature(handler, match->instance);
    // Raised after the deactivation, so that subscribers who query again find the instance already
    // ended.
    OnHardLevelsChanged.Raise();
}

// The earlier of the schedule's end and the end of the instance's own duration, which is when it expires.
std::optional<DateTime> HardLevelsActivation::GetExpirationDateForHardLevels(const level::LevelProxy& level)
{
    const std::optional<Match> match = FindInstance(level, RangeMatchFilter::Any);
    if (!match)
        return DateTime::UnixEpoch();
    const Ref<FeatureData> feature = match->instance->GetFeatureData();
    std::int64_t end = feature->CorrectedEndUnixTime();
    // A maxDuration of 0 sets no limit of its own. With a schedule end of 10000 and activation at
    // 5000, a duration of 3600 gives 8600, while 7200 would give 12200 and the schedule's 10000
    // wins. The time stamp is widened to 64 bits before the addition.
    if (feature->maxDuration > 0)
        end = std::min<std::int64_t>(
            end, std::int64_t(match->instance->featureInstanceActivationData->activationServerTimeStamp) +
                     feature->maxDuration);
    // The largest value stands for no end at all and is far outside what a date can hold, so it
    // must not reach the conversion below.
    if (end == INT64_MAX)
        return std::nullopt;
    return DateTime::UnixEpoch().AddSeconds(double(end));
}

} // namespace fizzmere::liveops::hard_levels
