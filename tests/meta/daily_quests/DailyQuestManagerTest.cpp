/*
 * Runs the daily quest manager against a test host and a recording view, with the clock set by
 * hand so that dates and countdowns can be checked to the second. Tests shape the host's saved
 * state, act on the manager and then check in. Checkin is a routine that plays misses, rewards and
 * expiry on the view, and the view calls back to claim. What was granted, published and synced is
 * then read from the host. Several tests end that routine midway, because a reward must survive
 * this without being lost or given twice.
 */
#include "meta/daily_quests/DailyQuestManager.h"

#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "tests/meta/daily_quests/DailyQuestTestHost.h"
#include "ui/input/UICamera.h"

namespace fizzmere::meta {
namespace {

using QuestState = DailyQuestManager::QuestState;
using testing::ElementsAre;
using testing::IsEmpty;

/// The daily quest view as the manager sees it: records each call, and grants a reward at once unless told to hang
/// before or after its grant.
struct RecordingView : DailyQuestManager::IUpdateDelegate
{
    // The two points around the claim where a view can go away: with the reward still owed, or
    // already given.
    enum class Hang
    {
        No,
        BeforeGrant,
        AfterGrant,
    };

    // Being a coroutine, it takes info and claim by value, so both outlive the waits inside it.
    Routine OnConsumeReward(int questIndex, DailyQuestInfo info, bool isLastReward,
                            DailyQuestManager::ClaimAction claim) override
    {
        // Gives texts such as "reward 6 Day 7 last", so that one comparison covers index, title
        // and last flag.
        calls.push_back(fmt::format("reward {} {}{}", questIndex, info.title, isLastReward ? " last" : ""));
        // Much longer than the few frames the tests step, so the routine is still waiting here
        // when they end it.
        if (hang == Hang::BeforeGrant)
            co_yield FiberHelper::Wait(1000);
        claim("DailyReward", info.title);
        // Claims twice on purpose: the second call must give nothing, which every count of grants
        // below depends on.
        claim("DailyReward", info.title);
        if (hang == Hang::AfterGrant)
            co_yield FiberHelper::Wait(1000);
    }
    Routine OnShowHeadStartView() override
    {
        calls.emplace_back("welcome");
        // Makes the function a coroutine that ends without waiting.
        co_return;
    }
    Routine OnChallengeExpired() override
    {
        calls.emplace_back("expired");
        co_return;
    }
    Routine OnMissedQuests(int missed, int furthest) override
    {
        calls.push_back(fmt::format("missed {} from {}", missed, furthest));
        co_return;
    }
    Routine OnFriendProgression(std::vector<DailyQuestManager::FriendProgressionState> states) override
    {
        for (const auto& state : states)
            calls.push_back(
                fmt::format("friend {} {}->{}", state.externalId, state.oldQuestIndex, state.newQuestIndex));
        co_return;
    }
    // Keeps only the newest state; earlier updates are overwritten.
    void OnStateUpdated(const DailyQuestChallengeState& state) override { last = state; }

    Hang hang = Hang::No;
    std::vector<std::string> calls;
    DailyQuestChallengeState last;
};

class DailyQuestManagerTest : public DailyQuestTest
{
protected:
    // 7 March, 15:00 local time, is the "now" of every test that does not move the clock.
    DailyQuestManagerTest() { SetNow(Local(3, 7, 15)); }

    /// A challenge started today, with this many quests behind it.
    void StartWith(int completed)
    {
        host->state->Reset(7);
        // Entries count as completed and not skipped, dated some hours before the test's now.
        for (int i = 0; i < completed; ++i)
            host->state->completedQuests.emplace_back("03/07/2025 10:00", false, true);
    }

    void Checkin() { RunToEnd(manager->Checkin(view)); }

    // Declared before the manager because members are initialized in this order and the manager is
    // created with the host.
    Ref<DailyQuestTestHost> host = New<DailyQuestTestHost>();
    Ref<DailyQuestManager> manager = DailyQuestManager::CreateInstance(host, nullptr);
    Ref<RecordingView> view = New<RecordingView>();
};

TEST_F(DailyQuestManagerTest, TheManagerIsMadeOnceAndRegistersItsPopup)
{
    // The second host is ignored: the existing manager comes back, and the first host sees no
    // further registration.
    EXPECT_EQ(DailyQuestManager::CreateInstance(New<DailyQuestTestHost>(), nullptr), manager);
    EXPECT_EQ(DailyQuestManager::Instance(), manager);
    EXPECT_EQ(host->registrations, 1);
}

TEST_F(DailyQuestManagerTest, MissedQuestsAreTheLastSlotsOfThePath)
{
    StartWith(2);
    // Misses are stored as a count and shown from the end of the path, so one miss marks the
    // seventh slot.
    host->state->missedQuestCount = 1;
    std::vector<QuestState> states = manager->GetCurrentChallengeState().questStates;
    EXPECT_THAT(states, ElementsAre(QuestState::Completed, QuestState::Completed, QuestState::Incomplete,
                                    QuestState::Incomplete, QuestState::Incomplete, QuestState::Incomplete,
                                    QuestState::Missed));
    // Seven quests less one miss leaves index 5 as the last to be reached, while two completed
    // ones make index 2 the current.
    EXPECT_EQ(manager->FurthestAvailableQuestIndex(), 5);
    EXPECT_EQ(manager->CurrentQuestIndex(), 2);
    // Indices run from 0 to 6; on either side there is no info instead of an error.
    EXPECT_FALSE(manager->GetQuestInfo(-1));
    EXPECT_FALSE(manager->GetQuestInfo(7));
    EXPECT_EQ(manager->GetQuestInfo(6)->title, "Day 7");
}

TEST_F(DailyQuestManagerTest, EveryDayBegunAfterTheTimerIsOneMissedQuest)
{
    StartWith(0);
    // Overdue days are rounded up: nothing at the exact end, one miss after a minute, two after a
    // day and a minute.
    for (const auto [overdue, missed] : {std::pair{TimeSpan(), 0},
                                         {TimeSpan::FromMinutes(1), 1},
                                         {TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1), 2}})
    {
        host->state->SetQuestTimerEnd(Local(3, 7, 15) - overdue);
        EXPECT_EQ(manager->UnrecordedMissedQuests(), missed) << overdue.TotalMinutes();
    }
}

TEST_F(DailyQuestManagerTest, AWonQuestWaitsForMidnightAndMayBePlayedForTwoDays)
{
    StartWith(0);
    // The odd 40 seconds show that stored dates are cut to the minute, while countdowns use the
    // full time.
    SetNow(Local(3, 7, 22, 30, 40));
    int completions = 0;
    manager->OnQuestCompleted.Subscribe([&completions] { ++completions; });
    manager->SubmitCurrentDailyQuestCompletion();

    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(host->state->pendingReward);
    EXPECT_EQ(host->state->pendingReward->questIndex, 0);
    EXPECT_FALSE(host->state->pendingReward->skipped);
    // Two days from now to the minute, whereas the cooldown ends at the coming midnight.
    EXPECT_EQ(host->state->questTimerEndDateString, "03/09/2025 22:30");
    EXPECT_EQ(host->state->questCooldownEndDateString, "03/08/2025 00:00");
    EXPECT_EQ(host->syncs, 1);
    // The completion was synced at once, so a checkout has nothing left to send.
    EXPECT_FALSE(manager->NeedSync());
    EXPECT_TRUE(manager->HasQuestCooldown());
    // From 22:30:40 to midnight.
    EXPECT_EQ(manager->GetSecondsLeftInCooldownStr(), "1:29:20");

    SetNow(Local(3, 8, 0, 0, 1));
    EXPECT_FALSE(manager->HasQuestCooldown());
    // From one second past midnight on the 8th to 22:30 on the 9th; hours run past 24 instead of
    // turning into days.
    EXPECT_EQ(manager->GetSecondsLeftTillQuestExpiredStr(), "46:29:59");
    // After the end the countdown stays at zero and does not go negative.
    SetNow(Local(3, 10, 0));
    EXPECT_EQ(manager->GetSecondsLeftTillQuestExpiredStr(), "00:00:00");
}

TEST_F(DailyQuestManagerTest, AClaimRecordsPublishesAndGivesInOneStepAndOnlyOnce)
{
    StartWith(1);
    manager->SubmitCurrentDailyQuestCompletion();
    int consumed = 0;
    manager->OnPendingRewardConsumed.Subscribe([&consumed] { ++consumed; });
    Checkin();

    EXPECT_THAT(view->calls, ElementsAre("reward 1 Day 2"));
    // One grant, although the view claimed twice.
    EXPECT_THAT(host->given, ElementsAre("Coin 20 DailyReward Day 2"));
    // The published number is the count of quests done, here 2, and not the index 1.
    EXPECT_THAT(host->published, ElementsAre(2));
    EXPECT_EQ(consumed, 1);
    EXPECT_EQ(manager->CurrentQuestIndex(), 2);
    EXPECT_TRUE(host->state->completedQuests.back().isCompleted);
    EXPECT_FALSE(manager->HasPendingReward());
    // The reward is gone but the wait for midnight is not: claiming does not open the next quest
    // early.
    EXPECT_TRUE(view->last.hasQuestCooldown);
    EXPECT_FALSE(view->last.hasPendingReward);

    manager->Checkout();
    // One sync came with the completion, the other followed the claim.
    EXPECT_EQ(host->syncs, 2);
    Checkin();
    // Checking in again finds no pending reward, so the single grant stands.
    EXPECT_EQ(host->given.size(), 1U);
}

TEST_F(DailyQuestManagerTest, AViewThatGoesMidClaimGrantsOnceAndNeverTwice)
{
    for (const auto hang : {RecordingView::Hang::BeforeGrant, RecordingView::Hang::AfterGrant})
    {
        StartWith(0);
        // The host lives through both passes, so its grants have to be emptied for the second.
        host->given.clear();
        manager->SubmitCurrentDailyQuestCompletion();
        view->hang = hang;
        const auto fiber = New<Fiber>();
        fiber->Start(manager->Checkin(view));
        Step(10);
        // Ends the routine inside the view's wait, as when the view is closed in the middle of a
        // claim.
        fiber->Terminate();
        manager->Checkout();

        // Before the grant everything stays as it was and the reward is still pending; after it,
        // grant and progress are both recorded.
        const bool granted = hang == RecordingView::Hang::AfterGrant;
        EXPECT_EQ(host->given.size(), granted ? 1U : 0U);
        EXPECT_EQ(manager->HasPendingReward(), !granted);
        EXPECT_EQ(manager->CurrentQuestIndex(), granted ? 1 : 0);

        view->hang = RecordingView::Hang::No;
        // The next checkin pays what is still owed, or nothing, so both cases end with exactly one
        // grant.
        Checkin();
        EXPECT_EQ(host->given.size(), 1U);
        EXPECT_EQ(manager->CurrentQuestIndex(), 1);
        manager->Checkout();
    }
}

TEST_F(DailyQuestManagerTest, TheManualClaimGivesInputBackAndTellsItsEnd)
{
    StartWith(0);
    // Nothing is pending yet, so there is nothing to start.
    EXPECT_FALSE(manager->ManualConsumePendingReward());
    // The manual claim takes no view of its own; this checkin is what gives the manager one.
    Checkin();
    // Skipping leaves a pending reward, just as winning does.
    manager->SkipCurrentQuest();

    view->hang = RecordingView::Hang::AfterGrant;
    int ends = 0;
    ASSERT_TRUE(manager->ManualConsumePendingReward([&ends] { ++ends; }));
    Step(3);
    EXPECT_TRUE(ui::UICamera::InputDisabled());
    // Progress is recorded with the claim, while the view is still busy and input still off.
    EXPECT_EQ(manager->CurrentQuestIndex(), 1);
    // The limit leaves room for the view's long wait to run out, after which the callback must
    // come exactly once.
    ASSERT_TRUE(StepUntil([&ends] { return ends == 1; }, 1100));
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(DailyQuestManagerTest, TheHeadStartGrantsTheFirstQuestsAsSkipped)
{
    host->config.headStartAmountInDays = 2;
    // One level past the popup's level 5, where the popup is still offered.
    host->farthestLevel = 6;
    map::PopupFlow flow(manager, {});
    manager->TryShowPopup(5, flow);
    EXPECT_EQ(flow.NumberOfPopups(), 1);
    // Offering the popup already starts the challenge and notes the head start; the rewards wait
    // for the checkin.
    EXPECT_TRUE(host->state->giveHeadStart);
    EXPECT_TRUE(host->state->IsChallengeRunning());

    Checkin();
    EXPECT_THAT(view->calls, ElementsAre("welcome", "reward 0 Day 1", "reward 1 Day 2"));
    // Each quest is published on its own, not the two together.
    EXPECT_THAT(host->published, ElementsAre(1, 2));
    EXPECT_TRUE(host->state->completedQuests[0].skipped);
    EXPECT_TRUE(host->state->completedQuests[1].skipped);
    EXPECT_FALSE(host->state->giveHeadStart);
    EXPECT_FALSE(ui::UICamera::InputDisabled());
}

TEST_F(DailyQuestManagerTest, AHeadStartCutShortGivesInputBack)
{
    host->state->giveHeadStart = true;
    // More days than the path has quests, to reach the upper bound.
    host->config.headStartAmountInDays = 9;
    view->hang = RecordingView::Hang::BeforeGrant;
    const auto fiber = New<Fiber>();
    fiber->Start(manager->Checkin(view));
    Step(5);
    EXPECT_TRUE(ui::UICamera::InputDisabled());
    fiber->Terminate();
    EXPECT_FALSE(ui::UICamera::InputDisabled());

    // Never more than the challenge has quests; the last of them ends it.
    view->hang = RecordingView::Hang::No;
    // The cut came before the first grant, so the head start is still owed and runs from the first
    // quest.
    Checkin();
    EXPECT_THAT(host->published, ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(host->given.size(), 7U);
    EXPECT_EQ(view->calls.back(), "expired");
}

TEST_F(DailyQuestManagerTest, PastTheMapPopupTheChallengeStartsSilently)
{
    host->farthestLevel = 9;
    map::PopupFlow flow(manager, {});
    manager->TryShowPopup(8, flow);
    EXPECT_FALSE(flow.AnythingToShow());
    // No popup to show, but the flow has work to do. The challenge does not start until the flow
    // is run.
    EXPECT_TRUE(flow.NeedsToRun());
    EXPECT_FALSE(host->state->IsChallengeRunning());

    host->farthestLevel = 5;
    // At this lower level neither the silent start nor the popup applies.
    EXPECT_FALSE(manager->ShouldRunSilentAction());
    EXPECT_FALSE(manager->ShouldShowPopup(5));
}

TEST_F(DailyQuestManagerTest, DaysAwayAreCrossedOffTheEndAndTheQuestGetsANewTimer)
{
    StartWith(1);
    // One day and one minute overdue, which makes two missed quests.
    host->state->SetQuestTimerEnd(Local(3, 6, 14, 59));
    Checkin();
    // The 6 is the furthest open index before the misses are taken off.
    EXPECT_THAT(view->calls, ElementsAre("missed 2 from 6"));
    EXPECT_EQ(host->state->missedQuestCount, 2);
    ASSERT_EQ(host->state->missedQuests.size(), 2U);
    // Both misses carry the time of the checkin, not the days on which they happened.
    EXPECT_EQ(host->state->missedQuests[0].dateString, "03/07/2025 15:00");
    EXPECT_EQ(host->state->missedQuests[1].dateString, "03/07/2025 15:00");
    // The new timer runs to the coming midnight, not for the two days that follow a win.
    EXPECT_EQ(host->state->QuestTimerEnd(), Local(3, 8, 0));
    EXPECT_EQ(view->last.questStates.back(), QuestState::Missed);
}

TEST_F(DailyQuestManagerTest, MissesNeverOutnumberTheQuestsStillOpen)
{
    // A running challenge without a stored timer reads it as year 1.
    StartWith(5);
    host->state->questTimerEndDateString.reset();
    Checkin();
    // However long overdue, only 7 - 5 = 2 quests are open to be missed. With those the path is
    // full, so the challenge expires in the same checkin.
    EXPECT_THAT(view->calls, ElementsAre("missed 2 from 6", "expired"));
    EXPECT_TRUE(host->state->missedQuests.empty()) << "the expired challenge was replaced";
    EXPECT_EQ(host->state->missedQuestCount, 0);
    EXPECT_EQ(manager->CurrentQuestIndex(), 0);

    // An upgraded challenge of 24 quests, with more done than this one has.
    view->calls.clear();
    StartWith(9);
    host->state->maxDailyQuests = 24;
    // Over six days late, yet no quest is open to be missed, so the view hears of neither a miss
    // nor an expiry.
    host->state->SetQuestTimerEnd(Local(3, 1, 0));
    Checkin();
    EXPECT_THAT(view->calls, IsEmpty());
}

TEST_F(DailyQuestManagerTest, TheLastRewardEndsTheChallengeAndTheNextStartsAtMidnight)
{
    // Leaves only index 6, the one reward that is flagged as last.
    StartWith(6);
    manager->SubmitCurrentDailyQuestCompletion();
    Checkin();
    EXPECT_THAT(view->calls, ElementsAre("reward 6 Day 7 last", "expired"));
    // The new challenge is set up at once but dated to the coming midnight, so the cooldown still
    // holds.
    EXPECT_EQ(host->state->ChallengeStartDate(), Local(3, 8, 0));
    EXPECT_EQ(manager->DaysLeftInChallenge(), 7);
    EXPECT_TRUE(manager->HasQuestCooldown());
}

TEST_F(DailyQuestManagerTest, AFreshStateStartsAChallengeEvenWhenTheFeatureIsOff)
{
    // The switch does not keep a checkin from setting up a first challenge; it does change the
    // state text to the one checked at the end.
    host->config.inUse = false;
    int resets = 0;
    manager->OnChallengeReset.Subscribe([&resets] { ++resets; });
    Checkin();
    EXPECT_THAT(view->calls, ElementsAre("expired"));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(host->state->IsChallengeRunning());
    EXPECT_EQ(manager->GetCurrentStateString(), "No Challenge Available");
}

TEST_F(DailyQuestManagerTest, SkipsNeverTakeTheMissedCountBelowZero)
{
    StartWith(0);
    manager->SkipCurrentQuest();
    // A skip takes one off the missed count, which has to stop at zero here.
    EXPECT_EQ(host->state->missedQuestCount, 0);
    EXPECT_TRUE(host->state->pendingReward->skipped);
    EXPECT_TRUE(manager->HasQuestCooldown());

    host->state->missedQuestCount = 2;
    // A start date of tomorrow, as after a finished challenge, so skipping the wait has to pull it
    // back to today.
    host->state->SetChallengeStartDate(Local(3, 8, 0));
    manager->SkipCooldown();
    // Skipping the cooldown also forgives one miss: 2 becomes 1.
    EXPECT_EQ(host->state->missedQuestCount, 1);
    EXPECT_FALSE(manager->HasQuestCooldown());
    EXPECT_EQ(host->state->ChallengeStartDate(), Local(3, 7, 0));
    EXPECT_THAT(host->state->skippedCooldowns, ElementsAre("03/07/2025 15:00"));
}

TEST_F(DailyQuestManagerTest, ACheckoutSyncsOnlyAfterASave)
{
    StartWith(0);
    // Nothing was saved since the start, so there is nothing to sync.
    manager->Checkout();
    EXPECT_EQ(host->syncs, 0);
    manager->SaveState();
    manager->Checkout();
    // The first checkout used up the saved change, so the second sends nothing.
    manager->Checkout();
    EXPECT_EQ(host->syncs, 1);
}

TEST_F(DailyQuestManagerTest, FriendsWhoMovedOnAreToldOnceAndDroppedFriendsForgotten)
{
    StartWith(0);
    auto friendWith = [](std::string id) {
        accounts::CloudUser user;
        user.externalId = std::move(id);
        return user;
    };
    // The friend without an id cannot be matched to a count and must be left out.
    host->friends = std::vector{friendWith("ann"), friendWith(""), friendWith("bob")};
    host->friendCounts = {{"ann", 2}, {"bob", 0}};
    Checkin();
    // A friend not seen before is taken to stand at 0, so "bob" at 0 has not moved and is not
    // told.
    EXPECT_THAT(view->calls, ElementsAre("friend ann 0->2"));
    // He is remembered all the same, which gives the next checkin something to compare with.
    EXPECT_EQ(manager->GetLastKnownFriendsProgress(), (OrderedMap<std::string, int>{{"ann", 2}, {"bob", 0}}));

    view->calls.clear();
    host->friends = std::vector{friendWith("bob")};
    host->friendCounts = {{"bob", 1}};
    Checkin();
    EXPECT_THAT(view->calls, ElementsAre("friend bob 0->1"));
    // Read back from storage: "ann" is no longer a friend, so her entry is gone.
    EXPECT_EQ(DailyQuestFriendsProgression::Load(), (OrderedMap<std::string, int>{{"bob", 1}}));

    // No friend list at all, unlike an empty one, leaves the friend progress unset.
    host->friends.reset();
    EXPECT_FALSE(manager->GetCurrentChallengeState().friendProgress);
}

TEST_F(DailyQuestManagerTest, TheStateTextListsEverything)
{
    StartWith(1);
    host->state->pendingReward = PendingReward{.questIndex = 1, .skipped = true};
    // An unset cooldown leaves its line blank, while empty lists print a sentence of their own.
    // The whole text is compared, so a change in order or wording fails here.
    EXPECT_EQ(manager->GetCurrentStateString(), "MaxDailyQuests: 7\n"
                                                "ChallengeStartDate: 03/07/2025 00:00\n"
                                                "QuestTimerEnd: 03/08/2025 00:00\n"
                                                "QuestCooldownEnd: \n"
                                                "Missed Quest Count: 0\n"
                                                "Pending Reward: QuestIndex: 1 Skipped: True\n"
                                                "Completed Quests (1):\n"
                                                "Quest: 03/07/2025 10:00 skipped: False\n"
                                                "Missed Quests (0):\n"
                                                "No missed quests\n"
                                                "Skipped Cooldowns (0):\n"
                                                "No skipped cooldowns\n");
}

} // namespace
} // namespace fizzmere::meta
