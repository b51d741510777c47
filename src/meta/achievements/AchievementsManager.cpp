/*
 * Counts game events towards achievements, keeps progress and claims in the user's settings, and
 * announces each completion. The constructor groups achievements by the event kind they count, so
 * HandleGameEvent passes an event only to those concerned. Evaluate then updates the stored
 * progress and, on reaching the target, saves, queues the notice and raises
 * OnAchievementCompleted. Claiming is a separate step that the caller starts. Progress and claims
 * are both keyed by the achievement's id, so renaming an asset detaches it from what players have
 * stored.
 */
#include "meta/achievements/AchievementsManager.h"

#include "board/session/GameEventManager.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberRunner.h"
#include "meta/achievements/AchievementAsset.h"
#include "player_state/settings/IUserSettings.h"

namespace fizzmere::meta {

using player_state::IUserSettings;
using player_state::IUserSettingsGetter;
using ThresholdType = AchievementAsset::ThresholdType;

void AchievementsManager::RegisterTypes(TypeModule& module)
{
    AchievementAsset::RegisterTypes(module);
    module.Add<AchievementReward>("AchievementReward")
        .Json("ID", &AchievementReward::id)
        .Json("Rewards", &AchievementReward::rewards);
    module.Add<AchievementsConfig>("AchievementsConfig")
        .Attributes(runtime::ConfigProviderAttribute{"AchievementsConfig"})
        .Json("LevelRequiredForNotification", &AchievementsConfig::levelRequiredForNotification)
        .Json("Rewards", &AchievementsConfig::rewards);
    // These short names are the keys in saved settings. Changing one would leave the progress or
    // claims already saved under the old key unread.
    module.Add<PersistableState>("AchievementsManager.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"ac", false})
        .Json("prg", &PersistableState::progressions)
        .Json("cla", &PersistableState::claimed);
}

// Each id ends up with the higher progress of the two states: 12 here and 9 there stay 12, and an
// id known only there is copied over. Neither loop removes an entry. The third state is not
// consulted.
void AchievementsManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    for (const auto& [id, progress] : newest.progressions)
    {
        auto [entry, added] = progressions.try_emplace(id, progress);
        if (!added)
            entry.value() = std::max(entry->second, progress);
    }
    for (const auto& [id, isClaimed] : newest.claimed)
        if (isClaimed)
            claimed.try_emplace(id, true);
}

AchievementsManager::AchievementsManager(Ref<board::IGameEventManager> gameEvents, Ref<IAchievementsHelper> helper,
                                         Ref<runtime::IConfigGetter<AchievementsConfig>> configGetter,
                                         Ref<IUserSettings> userSettings,
                                         Ref<IUserSettingsGetter<PersistableState>> userSettingsGetter)
    : ManagerWithMetaData(AchievementAsset::META_ASSET_FOLDER),
      notificationFibers(New<FiberRunner>()),
      helper(std::move(helper)),
      configGetter(std::move(configGetter)),
      userSettings(std::move(userSettings)),
      userSettingsGetter(std::move(userSettingsGetter))
{
    // The index is built once, before the subscription below, so the first event already finds it
    // complete.
    for (const Ref<AchievementAsset>& achievement : GetAllAchievements())
        byObjective[achievement->objective].push_back(achievement);
    gameEvents->OnGameEvent.Subscribe(this, &AchievementsManager::HandleGameEvent);
}

// The getter hands out the live state, not a copy: ClaimAchievement writes through it and then
// just asks the settings to save.
Ref<AchievementsManager::PersistableState> AchievementsManager::State() const
{
    return userSettingsGetter->Get();
}

int AchievementsManager::StoredProgress(const AchievementAsset& achievement) const
{
    const auto state = State();
    // Looking the id up with find keeps a mere query from adding an entry to the saved state. A
    // missing id means no progress yet.
    const auto found = state->progressions.find(achievement.Id());
    return found == state->progressions.end() ? 0 : found->second;
}

// Records the claim only. Handing out the reward and making sure that the achievement is completed
// are up to the caller.
void AchievementsManager::ClaimAchievement(const AchievementAsset& achievement)
{
    State()->claimed[achievement.Id()] = true;
    userSettings->SaveLocalSettings();
}

// Completed achievements keep their progress, since erasing it would make them open again and let
// them be announced a second time. Nothing is saved here.
void AchievementsManager::ClearProgressForAchievementsWithTag(const std::string& tag)
{
    for (const Ref<AchievementAsset>& achievement : GetAllAchievements())
        if (achievement->tag == tag && !IsAchievementCompleted(*achievement))
            State()->progressions.erase(achievement->Id());
}

int AchievementsManager::GetAchievementProgress(const AchievementAsset& achievement) const
{
    // Accumulated values can overshoot: 95 plus an event of 10 stores 105, which is reported as
    // 100 of 100.
    return std::min(StoredProgress(achievement), achievement.objectiveThreshold);
}

std::vector<Ref<AchievementAsset>> AchievementsManager::GetAllAchievements() const
{
    return GetAllMetaData();
}

int AchievementsManager::GetLevelRequiredForNotification() const
{
    return configGetter->Get()->levelRequiredForNotification;
}

AchievementReward AchievementsManager::GetRewardForAchievement(const AchievementAsset& achievement) const
{
    for (const AchievementReward& reward : configGetter->Get()->rewards)
        if (reward.id == achievement.Id())
            return reward;
    // Carries the id and no rewards, so callers must expect an empty list.
    return {.id = achievement.Id()};
}

int AchievementsManager::GetTotalUnclaimedAchievements() const
{
    int count = 0;
    for (const Ref<AchievementAsset>& achievement : GetAllAchievements())
        if (IsAchievementCompleted(*achievement) && !IsAchievementClaimed(*achievement))
            ++count;
    return count;
}

bool AchievementsManager::IsAchievementClaimed(const AchievementAsset& achievement) const
{
    const auto state = State();
    const auto found = state->claimed.find(achievement.Id());
    return found != state->claimed.end() && found->second;
}

// Comparing with >= also works for exact targets, because Evaluate never stores a value above the
// target for them. A threshold of 0 counts as completed from the start and is never announced.
bool AchievementsManager::IsAchievementCompleted(const AchievementAsset& achievement) const
{
    return StoredProgress(achievement) >= achievement.objectiveThreshold;
}

void AchievementsManager::HandleGameEvent(const board::GameEvent& event)
{
    // Kinds that no achievement counts end here, without touching the saved state.
    const auto counted = byObjective.find(event.type);
    if (counted == byObjective.end())
        return;
    for (const Ref<AchievementAsset>& achievement : counted->second)
        Evaluate(achievement, event);
}

void AchievementsManager::Evaluate(const Ref<AchievementAsset>& achievement, const board::GameEvent& event)
{
    if (achievement->objective != static_cast<int>(event.type))
        return;
    const int threshold = achievement->objectiveThreshold;
    // Looked up once: a busy frame clears many pieces, and each counts.
    const Ref<PersistableState> state = State();
    auto& progressions = state->progressions;
    auto stored = progressions.find(achievement->Id());
    int progress = stored == progressions.end() ? 0 : stored->second;
    // Leaving completed achievements alone keeps them from being announced again, and keeps a
    // later, lower single-event value from replacing the one that met the target.
    if (progress >= threshold || !achievement->AllowProgress(event))
        return;

    // With 3 stored, a threshold of 10 and an event value of 4, counting events gives 4,
    // accumulating gives 7, and both single-event types give 4, replacing the stored number.
    switch (achievement->thresholdType)
    {
    case ThresholdType::NumberOfEvents: ++progress; break;
    case ThresholdType::ValueAccumulatedInEvents: progress += event.value; break;
    case ThresholdType::ValueInSingleEvent: progress = event.value; break;
    case ThresholdType::ValueInSingleEventExact:
        // A value past the target would read as met although it never was.
        if (event.value > threshold)
            return;
        // With a target of 5, a value of 7 is ignored, 3 is stored as 3, and 5 completes the
        // achievement.
        progress = event.value;
        break;
    }
    // The earlier lookup is still valid here because nothing has changed the map since. Progress
    // short of the target changes only the state in memory; this method saves on completion alone.
    if (stored == progressions.end())
        progressions.emplace(achievement->Id(), progress);
    else
        stored.value() = progress;

    const bool completed = achievement->thresholdType == ThresholdType::ValueInSingleEventExact ? progress == threshold
                                                                                                : progress >= threshold;
    if (!completed)
        return;
    // Saved first, so the completion is kept even if its notice has to wait behind a tutorial or
    // another notice. The event below does not wait for the notice either.
    userSettings->SaveLocalSettings();
    notificationFibers->Run(helper->QueueNotificationView(achievement));
    OnAchievementCompleted.Raise(achievement);
}

// The manager subscribes to game events in its constructor, so counting begins when this function
// object runs. It is published under its interface, which is how the achievement rows and the
// level listener ask for it.
foundation::SystemBuilder AchievementsSystemBuilder()
{
    return [](Ref<board::IGameEventManager> gameEvents, Ref<AchievementsManager::IAchievementsHelper> helper,
              Ref<runtime::IConfigurationGetterFactory> configurations, Ref<IUserSettings> userSettings) {
        auto getter = New<player_state::UserSettingsGetter<AchievementsManager::PersistableState>>(userSettings);
        auto manager = New<AchievementsManager>(
            gameEvents, helper, configurations->GetConfiguration<AchievementsConfig>(), userSettings, getter);
        return foundation::Publish<IAchievementsManager>(manager);
    };
}

} // namespace fizzmere::meta
