/*
 * Holds the saved record of a daily quest challenge and takes it through its start, its expiry,
 * the upgrade from an older format and the merge with a cloud copy. Dates are kept as text and
 * parsed at each reading, so an absent one acts as a date long past. The upgrade has to come
 * before anything reads the newer fields, which is why the merge upgrades its copy of the cloud
 * state first. Friends' progress is stored apart from this, as signed JSON in the preferences.
 */
#include "meta/daily_quests/DailyQuestState.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/tools/DateHelper.h"

#include <cmath>
#include <cstdlib>
#include <exception>

namespace fizzmere::meta {

using runtime::VelmoraPlayerPrefs;

namespace {

/// Whole days between the two, fractions dropped, never negative.
std::int64_t WholeDaysBetween(DateTime from, DateTime to)
{
    // The cast cuts towards zero, so 47 hours count as 1 day. A start at the coming midnight, seen
    // at 18:00, is a quarter of a day away and counts as 0.
    return std::llabs(static_cast<std::int64_t>((to - from).TotalDays()));
}

DateTime TodaysMidnight()
{
    return Clock::Now().Date();
}

} // namespace

std::string DailyQuestDates::Format(DateTime local)
{
    return local.ToString(Pattern);
}

DateTime DailyQuestDates::Parse(const std::optional<std::string>& text)
{
    if (!text)
        return DateTime::MinValue();
    const std::optional<DateTime> parsed = DateTime::TryParseExact(*text, Pattern);
    // The text carries no zone, so the kind is set here to match the local times it is compared
    // with.
    return parsed ? parsed->WithKind(DateTimeKind::Local) : DateTime::MinValue();
}

std::string PendingReward::ToString() const
{
    return "QuestIndex: " + std::to_string(questIndex) + " Skipped: " + (skipped ? "True" : "False");
}

bool DailyQuestPersistableState::HasChallengeExpired() const
{
    // With 24 quests and 3 missed, the 21st completion ends the challenge. A fresh state compares
    // 0 with 0 and so has expired. The signed size keeps the comparison right even if more quests
    // were missed than exist.
    if (std::ssize(completedQuests) >= maxDailyQuests - missedQuestCount)
        return true;
    return WholeDaysBetween(ChallengeStartDate(), Clock::Now()) >= maxDailyQuests;
}

void DailyQuestPersistableState::ResetDailyQuestCooldowns()
{
    SetQuestTimerEnd(TodaysMidnight().AddDays(1));
    // An absent wait reads as the earliest date, which is never later than now, so the quest
    // counts as open.
    questCooldownEndDateString.reset();
}

void DailyQuestPersistableState::Reset(int newMaxDailyQuests)
{
    completedQuests.clear();
    missedQuests.clear();
    skippedCooldowns.clear();
    const DateTime midnight = TodaysMidnight();
    // The old wait decides the start, so it is read before anything overwrites it. If it still
    // runs, the new challenge and its first quest both open at the next midnight; otherwise both
    // open at once.
    if (QuestCooldownEnd() > Clock::Now())
    {
        SetChallengeStartDate(midnight.AddDays(1));
        SetQuestCooldownEnd(midnight.AddDays(1));
    }
    else
    {
        SetChallengeStartDate(midnight);
        ResetDailyQuestCooldowns();
    }
    // A reward left unclaimed from the previous challenge is dropped here, because its index would
    // point into the new one.
    pendingReward.reset();
    maxDailyQuests = newMaxDailyQuests;
    missedQuestCount = 0;
}

bool DailyQuestPersistableState::UpdateStructureToLatestVersionIfNeeded(DailyQuestPersistableState& state)
{
    if (state.startDayId == 0)
        return false;
    // The old flag had no index of its own, so the old count serves as one: a count of 2 gives
    // quest index 2. This must be read before the count is cleared below.
    if (state.oldPendingReward)
        state.pendingReward = PendingReward{.questIndex = state.completedQuestNumber, .skipped = false};
    state.SetChallengeStartDate(runtime::DateHelper::DateTimeFromDayId(state.startDayId));
    // Just the number is carried over. No entries are added to `missedQuests`, so its length may
    // differ from this count.
    state.missedQuestCount = state.lastNumberOfUnavailableQuests;
    // The older format kept its timer on the universal clock; it is read back as a local time like every other date.
    state.SetQuestTimerEnd(Clock::UtcNow().Date().AddDays(1));
    state.maxDailyQuests = OlderFormatQuests;
    // The old format knew only how many quests were done, while the length of this list is now the
    // current index. It is therefore filled with entries of a default date. A negative count is
    // raised to 0, since as a size it would become enormous.
    state.completedQuests.assign(
        std::max(state.completedQuestNumber, 0),
        QuestStateInfo(DailyQuestDates::Format(runtime::DateHelper::DefaultTime()), false, false));
    // Clearing the marker makes a second call return false instead of overwriting the upgraded
    // challenge.
    state.startDayId = 0;
    state.lastNumberOfUnavailableQuests = 0;
    state.lastCompletedQuestDayId = 0;
    state.completedQuestNumber = 0;
    state.oldPendingReward = false;
    return true;
}

void DailyQuestPersistableState::MergeFromOther(const DailyQuestPersistableState& newest,
                                                const DailyQuestPersistableState*)
{
    // The argument is const and the upgrade writes, so it works on a copy, whose strings and lists
    // can then be moved out. This state's own fields are compared as they stand.
    const auto copy = New<DailyQuestPersistableState>();
    copy->CopyFrom(newest);
    DailyQuestPersistableState& cloud = *copy;
    UpdateStructureToLatestVersionIfNeeded(cloud);
    if (cloud.HasChallengeExpired())
        return;
    // A tie keeps the local challenge while it runs: 5 against 5 stays, 5 against 6 gives way. A
    // finished local challenge of 24 gives way even to a cloud one with 2.
    if (completedQuests.size() >= cloud.completedQuests.size() && !HasChallengeExpired())
        return;
    // These fields describe one challenge and are replaced together; counts from one and dates
    // from another would not fit. `giveHeadStart` keeps its local value.
    pendingReward = cloud.pendingReward;
    challengeStartDateString = std::move(cloud.challengeStartDateString);
    questTimerEndDateString = std::move(cloud.questTimerEndDateString);
    questCooldownEndDateString = std::move(cloud.questCooldownEndDateString);
    completedQuests = std::move(cloud.completedQuests);
    missedQuests = std::move(cloud.missedQuests);
    missedQuestCount = cloud.missedQuestCount;
    maxDailyQuests = cloud.maxDailyQuests;
    skippedCooldowns = std::move(cloud.skippedCooldowns);
}

void DailyQuestPersistableState::CopyFrom(const DailyQuestPersistableState& other)
{
    // A new stored member has to be added here as well, or the merge would work on a copy that
    // lacks it.
    lastCompletedQuestDayId = other.lastCompletedQuestDayId;
    completedQuestNumber = other.completedQuestNumber;
    oldPendingReward = other.oldPendingReward;
    startDayId = other.startDayId;
    lastNumberOfUnavailableQuests = other.lastNumberOfUnavailableQuests;
    pendingReward = other.pendingReward;
    challengeStartDateString = other.challengeStartDateString;
    questTimerEndDateString = other.questTimerEndDateString;
    questCooldownEndDateString = other.questCooldownEndDateString;
    completedQuests = other.completedQuests;
    missedQuestCount = other.missedQuestCount;
    missedQuests = other.missedQuests;
    skippedCooldowns = other.skippedCooldowns;
    maxDailyQuests = other.maxDailyQuests;
    giveHeadStart = other.giveHeadStart;
}

void DailyQuestPublicState::MergeFromOther(const DailyQuestPublicState& newest, const DailyQuestPublicState*)
{
    completedQuestNumber = std::max(completedQuestNumber, newest.completedQuestNumber);
}

OrderedMap<std::string, int> DailyQuestFriendsProgression::Load()
{
    const std::string text = VelmoraPlayerPrefs::GetSignedString(PrefsKey);
    if (text.empty())
        return {};
    try
    {
        // Text can fail to decode either by giving no record or by throwing; both end in the empty
        // map below.
        if (const std::optional<DailyQuestFriendsProgression> record =
                runtime::JsonSerializer::Decode<DailyQuestFriendsProgression>(text))
            return record->progressPerFriend;
    }
    catch (const std::exception&)
    {
        // A record of the wrong shape counts as none.
    }
    return {};
}

void DailyQuestFriendsProgression::Save(const std::optional<OrderedMap<std::string, int>>& progress)
{
    try
    {
        VelmoraPlayerPrefs::SetSignedString(
            PrefsKey, progress ? runtime::JsonSerializer::Encode(DailyQuestFriendsProgression{*progress}) : "");
    }
    catch (const std::exception&)
    {
        // Friends' progress is a nicety; failing to keep it must not stop a check-in.
    }
}

void RegisterDailyQuestStateTypes(TypeModule& module)
{
    using State = DailyQuestPersistableState;
    module.Add<PendingReward>("DailyQuestManager.PendingReward")
        .Json("qi", &PendingReward::questIndex)
        .Json("s", &PendingReward::skipped);
    module.Add<QuestStateInfo>("DailyQuestManager.QuestStateInfo")
        .Json("cd", &QuestStateInfo::dateString)
        .Json("s", &QuestStateInfo::skipped)
        .Json("ic", &QuestStateInfo::isCompleted);
    // The short keys are the saved format, so changing one cuts off the values already stored
    // under it. The older keys stay registered because the upgrade reads them. Some look alike:
    // "pr" is the old flag and "npr" the new reward, "mq" is a count and "mql" a list.
    module.Add<State>("DailyQuestManager.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"dq", false})
        .Json("lcq", &State::lastCompletedQuestDayId)
        .Json("cqn", &State::completedQuestNumber)
        .Json("pr", &State::oldPendingReward)
        .Json("sd", &State::startDayId)
        .Json("lst", &State::lastNumberOfUnavailableQuests)
        .Json("npr", &State::pendingReward)
        .Json("sds", &State::challengeStartDateString)
        .Json("qte", &State::questTimerEndDateString)
        .Json("qce", &State::questCooldownEndDateString)
        .Json("cq", &State::completedQuests)
        .Json("mq", &State::missedQuestCount)
        .Json("mql", &State::missedQuests)
        .Json("scd", &State::skippedCooldowns)
        .Json("mdq", &State::maxDailyQuests)
        .Json("ghs", &State::giveHeadStart);
    module.Add<DailyQuestPublicState>("DailyQuestManager.PublicState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"dqPublic", true})
        .Json("ldq", &DailyQuestPublicState::completedQuestNumber);
    module.Add<DailyQuestFriendsProgression>("DailyQuestManager.FriendsProgression")
        .Json("dqfo", &DailyQuestFriendsProgression::progressPerFriend);
}

} // namespace fizzmere::meta
