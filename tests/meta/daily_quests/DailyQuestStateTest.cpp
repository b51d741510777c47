/*
 * Checks the saved state of a challenge: its date strings, the upgrade of older fields, the merge
 * with a cloud copy, reset and expiry, the JSON text and the friends record. The fixture sets the
 * clock to 15:00 on 7 March 2025, local time, and the dates expected throughout are counted from
 * there. Tests that need a challenge under way build it with Running; the expiry test moves the
 * clock itself.
 */
#include "meta/daily_quests/DailyQuestState.h"

#include "runtime/json/JsonSerializer.h"
#include "runtime/tools/DateHelper.h"
#include "tests/meta/daily_quests/DailyQuestTestHost.h"

namespace fizzmere::meta {
namespace {

using State = DailyQuestPersistableState;

class DailyQuestStateTest : public DailyQuestTest
{
protected:
    // The base constructor has already fixed the zone at UTC+2, so the simulated clock stands at
    // 13:00 UTC.
    DailyQuestStateTest() { SetNow(Local(3, 7, 15)); }

    /// A running challenge started today, with this many completed.
    static Ref<State> Running(int completed, int quests = 7)
    {
        const auto state = New<State>();
        // Reset dates the start to today's midnight and sets the quest limit. Without it the state
        // would count as expired, whatever it had completed.
        state->Reset(quests);
        for (int i = 0; i < completed; ++i)
            state->completedQuests.emplace_back("03/07/2025 10:00", false, true);
        return state;
    }
};

TEST_F(DailyQuestStateTest, DatesAreLocalMinutesAndAnythingUnreadableIsTheEarliestDate)
{
    QuestStateInfo quest;
    // Seconds are dropped on writing: 22:30:59 is stored, and read back, as 22:30.
    quest.SetDate(Local(3, 7, 22, 30, 59));
    EXPECT_EQ(quest.dateString, "03/07/2025 22:30");
    EXPECT_EQ(quest.Date(), Local(3, 7, 22, 30));
    // Neither a missing string nor one in another layout is an error. The second names a real
    // moment, but year first, and still gives the minimum.
    EXPECT_EQ(DailyQuestDates::Parse(std::nullopt), DateTime::MinValue());
    EXPECT_EQ(DailyQuestDates::Parse("2025-03-07 22:30"), DateTime::MinValue());
}

TEST_F(DailyQuestStateTest, TheOlderFormatIsUpgradedOnce)
{
    State state;
    state.startDayId = 4000;
    state.completedQuestNumber = 5;
    state.oldPendingReward = true;
    state.lastNumberOfUnavailableQuests = 2;
    state.lastCompletedQuestDayId = 3999;

    ASSERT_TRUE(State::UpdateStructureToLatestVersionIfNeeded(state));
    ASSERT_TRUE(state.pendingReward);
    // The old flag carried no index, so the count of five completed quests becomes the index of
    // the reward.
    EXPECT_EQ(state.pendingReward->questIndex, 5);
    EXPECT_FALSE(state.pendingReward->skipped);
    EXPECT_EQ(state.ChallengeStartDate(), runtime::DateHelper::DateTimeFromDayId(4000));
    EXPECT_EQ(state.missedQuestCount, 2);
    EXPECT_EQ(state.maxDailyQuests, 24);
    // Tomorrow on the universal clock, read back as a local time.
    EXPECT_EQ(state.questTimerEndDateString, "03/08/2025 00:00");
    ASSERT_EQ(state.completedQuests.size(), 5U);
    // The old format kept only a count, so five entries with one placeholder date stand in for it.
    for (const QuestStateInfo& quest : state.completedQuests)
    {
        EXPECT_EQ(quest.dateString, "01/01/2000 00:00");
        EXPECT_FALSE(quest.isCompleted);
    }
    // The old fields are back at zero and the old flag is cleared, and the second call then
    // reports that nothing was upgraded.
    EXPECT_EQ(state.startDayId + state.completedQuestNumber + state.lastNumberOfUnavailableQuests +
                  state.lastCompletedQuestDayId,
              0);
    EXPECT_FALSE(state.oldPendingReward);
    EXPECT_FALSE(State::UpdateStructureToLatestVersionIfNeeded(state));
}

TEST_F(DailyQuestStateTest, TheMergeTakesTheWholeCloudChallengeOrNone)
{
    struct Case
    {
        const char* what;
        Ref<State> local;
        Ref<State> cloud;
        std::size_t completedAfter;
        int maxAfter;
    };
    const auto expired = New<State>();
    // An older cloud copy that started today with four quests done, upgraded before it is compared.
    const auto older = New<State>();
    older->startDayId = runtime::DateHelper::GetDayID();
    older->completedQuestNumber = 4;
    // Local challenges have 7 quests and cloud ones 9, or 24 after an upgrade, so the limit left
    // after the merge tells which side was taken. With 3 against 4 the cloud wins; with 4 against
    // 4 the local one stays.
    for (const Case& test : {
             Case{"more done in the cloud", Running(3), Running(4, 9), 4, 9},
             Case{"as many done", Running(4), Running(4, 9), 4, 7},
             Case{"local expired", expired, Running(1, 9), 1, 9},
             Case{"cloud expired", Running(1), expired, 1, 7},
             Case{"older cloud format", Running(3), older, 4, 24},
         })
    {
        // The merge works on a copy, because one expired state serves as the local side in one
        // case and as the cloud side in another.
        const auto local = New<State>();
        local->CopyFrom(*test.local);
        // The cloud copies leave this flag false, so finding it true afterwards shows that it is
        // not replaced with the rest of the challenge.
        local->giveHeadStart = true;
        local->MergeFromOther(*test.cloud, nullptr);
        EXPECT_EQ(local->completedQuests.size(), test.completedAfter) << test.what;
        EXPECT_EQ(local->maxDailyQuests, test.maxAfter) << test.what;
        EXPECT_TRUE(local->giveHeadStart) << test.what;
    }
    EXPECT_EQ(older->startDayId, runtime::DateHelper::GetDayID()) << "the cloud's own copy stays as it came";
}

TEST_F(DailyQuestStateTest, ThePublishedCountKeepsTheLarger)
{
    for (const auto [local, cloud, merged] : {std::tuple{6, 4, 6}, {2, 5, 5}, {1, 7, 7}})
    {
        DailyQuestPublicState state;
        state.completedQuestNumber = local;
        DailyQuestPublicState other;
        other.completedQuestNumber = cloud;
        state.MergeFromOther(other, nullptr);
        EXPECT_EQ(state.completedQuestNumber, merged);
    }
}

TEST_F(DailyQuestStateTest, ANewChallengeWaitsForMidnightWhileTheLastQuestsWaitRuns)
{
    State waiting;
    // The cooldown ends at the coming midnight, 8 March 00:00, and the quest timer later. Reset
    // starts the new challenge at the cooldown's end and keeps both times, while the reward and
    // the missed count are cleared.
    waiting.SetQuestTimerEnd(Local(3, 9, 10));
    waiting.SetQuestCooldownEnd(Local(3, 8, 0));
    waiting.pendingReward = PendingReward{.questIndex = 3};
    waiting.missedQuestCount = 2;
    waiting.Reset(7);
    EXPECT_EQ(waiting.ChallengeStartDate(), Local(3, 8, 0));
    EXPECT_EQ(waiting.QuestCooldownEnd(), Local(3, 8, 0));
    EXPECT_EQ(waiting.QuestTimerEnd(), Local(3, 9, 10));
    EXPECT_FALSE(waiting.pendingReward);
    EXPECT_EQ(waiting.missedQuestCount, 0);
    EXPECT_EQ(waiting.maxDailyQuests, 7);

    // With no cooldown the challenge starts at once, dated to today's midnight, and the quest
    // timer ends at the next one.
    State idle;
    idle.Reset(7);
    EXPECT_EQ(idle.ChallengeStartDate(), Local(3, 7, 0));
    EXPECT_EQ(idle.QuestTimerEnd(), Local(3, 8, 0));
    EXPECT_FALSE(idle.questCooldownEndDateString);
}

TEST_F(DailyQuestStateTest, AFreshStateHasExpiredAndOneRunsOutAfterItsDays)
{
    EXPECT_TRUE(State().HasChallengeExpired());
    const auto state = Running(0);
    EXPECT_FALSE(state->HasChallengeExpired());
    // Seven days from 7 March take in the whole of 13 March. The challenge expires exactly at 14
    // March 00:00, not a week after the hour it was begun.
    SetNow(Local(3, 13, 23, 59));
    EXPECT_FALSE(state->HasChallengeExpired());
    SetNow(Local(3, 14, 0));
    EXPECT_TRUE(state->HasChallengeExpired());
}

TEST_F(DailyQuestStateTest, PendingRewardsAreEqualByIndexAndAbsentDatesAreLeftOut)
{
    // The skipped flag plays no part in equality, yet a reward still differs from having none.
    EXPECT_EQ((PendingReward{2, true}), (PendingReward{2, false}));
    EXPECT_NE(std::optional(PendingReward{2, true}), std::nullopt);
    EXPECT_EQ((PendingReward{2, true}).ToString(), "QuestIndex: 2 Skipped: True");

    const std::string json = runtime::JsonSerializer::Encode(State());
    // The whole text is compared, so key order counts. Numbers, flags and empty lists are written
    // even at their defaults, and nothing is written as null.
    EXPECT_EQ(json, R"({"lcq":0,"cqn":0,"pr":false,"sd":0,"lst":0,"cq":[],"mq":0,"mql":[],"scd":[],"mdq":0,)"
                    R"("ghs":false})");
}

TEST_F(DailyQuestStateTest, TheFriendsRecordKeepsItsMapAndReadsNothingFromNone)
{
    DailyQuestFriendsProgression::Save(OrderedMap<std::string, int>{{"ann", 3}, {"bob", 1}});
    EXPECT_EQ(DailyQuestFriendsProgression::Load(), (OrderedMap<std::string, int>{{"ann", 3}, {"bob", 1}}));
    // Saving no value replaces the earlier record, so ann and bob are gone and loading gives an
    // empty map.
    DailyQuestFriendsProgression::Save(std::nullopt);
    EXPECT_TRUE(DailyQuestFriendsProgression::Load().empty());
}

} // namespace
} // namespace fizzmere::meta
