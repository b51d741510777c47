#pragma once

#include "core/OrderedMap.h"
#include "core/time/DateTime.h"
#include "player_state/settings/SettingsPart.h"

#include <optional>
#include <string>
#include <vector>

// What the daily quest keeps in the player's settings.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::meta {

/// Every date of the daily quest's records is local time written as "MM/dd/yyyy HH:mm", cut to the minute. An absent
/// or unreadable text reads as DateTime::MinValue().
namespace DailyQuestDates {
inline constexpr char Pattern[] = "MM/dd/yyyy HH:mm";
std::string Format(DateTime local);
DateTime Parse(const std::optional<std::string>& text);
} // namespace DailyQuestDates

/// The reward of the last finished quest, until it is claimed. Two are equal by their index alone.
struct PendingReward
{
    bool operator==(const PendingReward& other) const { return questIndex == other.questIndex; }

    /// "QuestIndex: 2 Skipped: True"
    std::string ToString() const;

    /// "qi"
    int questIndex = 0;
    /// "s": granted by a paid skip or the head start.
    bool skipped = false;
};

/// One completed or missed quest.
struct QuestStateInfo
{
    QuestStateInfo() = default;
    QuestStateInfo(std::string dateString, bool skipped, bool isCompleted)
        : dateString(std::move(dateString)), skipped(skipped), isCompleted(isCompleted)
    {}

    DateTime Date() const { return DailyQuestDates::Parse(dateString); }
    void SetDate(DateTime local) { dateString = DailyQuestDates::Format(local); }

    /// "cd"
    std::string dateString;
    /// "s"
    bool skipped = false;
    /// "ic"
    bool isCompleted = false;
};

/// The part "dq" of the player's private settings: the running challenge. All its dates are local times.
struct DailyQuestPersistableState : player_state::SettingsPart<DailyQuestPersistableState>
{
    /// The length of every challenge of the older format.
    static constexpr int OlderFormatQuests = 24;

    /// Takes the cloud's whole challenge when it has more completed quests, or when it still runs and the local one
    /// has expired; otherwise keeps the local one. The cloud copy is upgraded first.
    void MergeFromOther(const DailyQuestPersistableState& newest, const DailyQuestPersistableState* last) override;

    /// Every stored member of `other`.
    void CopyFrom(const DailyQuestPersistableState& other);

    bool IsChallengeRunning() const { return challengeStartDateString.has_value(); }
    /// All quests still available are done, or the challenge's days have passed. A fresh state counts as expired.
    bool HasChallengeExpired() const;
    /// The current quest may be played until the next local midnight, at once.
    void ResetDailyQuestCooldowns();
    /// Begins a new challenge today, or at the next midnight while the last quest's wait still runs. Leaves
    /// `giveHeadStart` as it is.
    void Reset(int maxDailyQuests);

    /// Turns a state of the older day-number format into this one; false when there was nothing to do.
    static bool UpdateStructureToLatestVersionIfNeeded(DailyQuestPersistableState& state);

    DateTime ChallengeStartDate() const { return DailyQuestDates::Parse(challengeStartDateString); }
    void SetChallengeStartDate(DateTime local) { challengeStartDateString = DailyQuestDates::Format(local); }
    DateTime QuestTimerEnd() const { return DailyQuestDates::Parse(questTimerEndDateString); }
    void SetQuestTimerEnd(DateTime local) { questTimerEndDateString = DailyQuestDates::Format(local); }
    DateTime QuestCooldownEnd() const { return DailyQuestDates::Parse(questCooldownEndDateString); }
    void SetQuestCooldownEnd(DateTime local) { questCooldownEndDateString = DailyQuestDates::Format(local); }

    // The older format, cleared by the upgrade.
    /// "lcq"
    int lastCompletedQuestDayId = 0;
    /// "cqn"
    int completedQuestNumber = 0;
    /// "pr"
    bool oldPendingReward = false;
    /// "sd": not 0 marks a state of the older format.
    int startDayId = 0;
    /// "lst"
    int lastNumberOfUnavailableQuests = 0;

    /// "npr"
    std::optional<PendingReward> pendingReward;
    /// "sds": a local midnight; absent while no challenge runs.
    std::optional<std::string> challengeStartDateString;
    /// "qte": until when the current quest may be played.
    std::optional<std::string> questTimerEndDateString;
    /// "qce": when the current quest opens; absent when it does not wait.
    std::optional<std::string> questCooldownEndDateString;
    /// "cq": one entry per completed or skipped quest; its length is the current quest's index.
    std::vector<QuestStateInfo> completedQuests;
    /// "mq": quests lost to missed days, never below 0.
    int missedQuestCount = 0;
    /// "mql": one entry per missed quest, dated when the miss was counted.
    std::vector<QuestStateInfo> missedQuests;
    /// "scd": when each paid skip of a wait happened.
    std::vector<std::string> skippedCooldowns;
    /// "mdq": the challenge's length, fixed when it started.
    int maxDailyQuests = 0;
    /// "ghs": the next check-in grants the head start.
    bool giveHeadStart = false;
};

/// The part "dqPublic" of the player's public settings, which friends read.
struct DailyQuestPublicState : player_state::SettingsPart<DailyQuestPublicState>
{
    /// Keeps the larger count.
    void MergeFromOther(const DailyQuestPublicState& newest, const DailyQuestPublicState* last) override;

    /// "ldq": completed quests, the one just claimed included. A new challenge does not lower it.
    int completedQuestNumber = 0;
};

/// The friends' counts seen at the last check-in, kept on the device only.
struct DailyQuestFriendsProgression
{
    /// The signed preference that holds it.
    static constexpr char PrefsKey[] = "PersistedFriendsCompletedQuest";

    /// Empty for no record or an unreadable one.
    static OrderedMap<std::string, int> Load();
    /// None stores the empty string. Never fails the caller.
    static void Save(const std::optional<OrderedMap<std::string, int>>& progress);

    /// "dqfo": a friend's external account id to that friend's completed count.
    OrderedMap<std::string, int> progressPerFriend;
};

void RegisterDailyQuestStateTypes(TypeModule& module);

} // namespace fizzmere::meta
