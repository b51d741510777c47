/*
 * Plays the TournamentManager's flows as a player meets them: refreshing the status, joining with
 * a ticket, and claiming a prize before the next period. The flows run as fibers and stop at
 * message boxes, so the helpers step the game until the fiber ends or a box appears, and the tests
 * then tap a button to go on. A pending score is settled during a refresh, and StartFlow leads
 * from the ended tournament through the reward to the next join, calling the recording provider
 * for what the map would show. The device and the backend keep separate clocks, which have to be
 * moved together unless a test wants them to differ.
 */
#include "engine/time/Time.h"
#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentManager.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/events/tournament/TournamentTest.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::events {
namespace {

using player_state::InventoryItem;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* submitPath = "/game/v1/tournament/submit";
constexpr const char* retryMessage = "Could not get tournament data. Try again or come back later";

/// The tournament map's part in the flows, which tells what it was asked to show.
class RecordingFlows : public TournamentManager::IFlowProvider
{
public:
    Routine ShowTournamentEnded() override
    {
        // The call is noted and the routine ends without a wait, so the flow goes straight on and
        // the list keeps the order of its steps.
        calls.push_back("ended");
        co_return;
    }

    /// Joins Bronze, as a player who picks it would.
    Routine JoinNewTournament() override
    {
        calls.push_back("join");
        // No shop is passed, so a test that gets here has to give the player a ticket beforehand.
        // The yield makes the calling flow wait for the join.
        co_yield TournamentManager::Instance()->TryJoin(TournamentRank::Bronze, nullptr, [](bool) {});
    }

    Routine ShowReward(TournamentPrizeConfig prize, int tier) override
    {
        // Written as tier and first rank of the band: "reward 3 of 7" is tier 3, whose band starts
        // at rank 7.
        calls.push_back(fmt::format("reward {} of {}", tier, prize.rankFrom));
        co_return;
    }

    std::vector<std::string> calls;
};

class TournamentFlowsTest : public TournamentTest
{
protected:
    /// Runs the routine until it ends; its callback's answer, none without one.
    std::optional<bool> RunFlow(std::function<Routine(TournamentManager::SucceededCallback)> flow)
    {
        // The answer is shared with the callback because this method can return at a message box
        // while the flow has not ended; a later call must still find a place to write to.
        auto answer = std::make_shared<std::optional<bool>>();
        const Ref<Fiber> fiber = Run(flow([answer](bool succeeded) { *answer = succeeded; }));
        // A box waits for a tap, so stepping on would not end the fiber. An empty answer can thus
        // mean that the flow waits at a box or that it ended without calling back; where the
        // difference matters, a test runs the fiber itself.
        EXPECT_TRUE(StepUntil([&] { return fiber->IsTerminated() || !MessageShown().empty(); }));
        return *answer;
    }

    std::optional<bool> Refresh()
    {
        return RunFlow([](auto done) { return Tournaments()->UpdateStatusOrShowDialog(done); });
    }

    std::optional<bool> Join(TournamentRank rank, TournamentManager::TicketShop shop = nullptr)
    {
        return RunFlow([rank, shop](auto done) { return Tournaments()->TryJoin(rank, shop, done); });
    }

    /// Joined in Bronze with points on the first dot.
    void JoinBronze()
    {
        BootOnline();
        // The join below spends this ticket, so a test that joins again later has to add another
        // one.
        Tournaments()->AddTicketsToUser(TournamentRank::Bronze, 1, "test");
        ASSERT_EQ(Join(TournamentRank::Bronze), true);
        RunToEnd(Cloud().SubmitScore(0, 2500, [](const auto&) {}));
        ASSERT_EQ(Cloud().GetMyLeaderboardScore(0).score, 2500);
    }

    /// Moves the device's clock and, unless it runs ahead alone, the backend's past the end of the period.
    void PassTheEnd(bool deviceOnly = false)
    {
        // One minute beyond a full period, so that the end has passed however little of the period
        // was used up before.
        const double seconds = StandInTournaments::DefaultPeriodSeconds + 60;
        Time::Skip(seconds);
        if (!deviceOnly)
            backend.Skip(seconds);
        // The end is noticed by a check that runs once a second, so the skipped time takes effect
        // after more than a second of steps.
        StepSeconds(1.5f);
        ASSERT_TRUE(Cloud().TournamentEnded());
    }

    void EndWith(const Ref<RecordingFlows>& flows)
    {
        const Ref<Fiber> fiber = Run(Tournaments()->EndFlow(flows));
        ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated() || !MessageShown().empty(); }));
    }

    // GoogleTest builds a new fixture for each test, so the recorded calls start out empty.
    const Ref<RecordingFlows> flows = New<RecordingFlows>();
};

TEST_F(TournamentFlowsTest, APendingScoreIsSentFirstAndDroppedWhenItIsNoBetter)
{
    JoinBronze();
    RunToEnd(Cloud().SubmitScore(2, 1100, [](const auto&) {}));
    // 900 is below the 1100 already held for dot 2, so it must be dropped without a request; the
    // 1500 further down beats it and must be sent.
    Tournaments()->SetPersistedUnsubmittedScore(LocalScore{.leaderboard = 2, .score = 900});
    // The submits made while setting up would otherwise be counted as calls of the refresh.
    backend.ClearCalls();
    EXPECT_EQ(Refresh(), true);
    EXPECT_THAT(backend.Calls(submitPath), IsEmpty());
    EXPECT_THAT(backend.Calls("/game/v1/tournament/status"), IsEmpty()) << "joined, the period is known";
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());

    Tournaments()->SetPersistedUnsubmittedScore(LocalScore{.leaderboard = 2, .score = 1500});
    EXPECT_EQ(Refresh(), true);
    EXPECT_EQ(backend.Tournaments().ScoresOf(DeviceId(), Cloud().TournamentId()).at(2), 1500);
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());
}

TEST_F(TournamentFlowsTest, APendingScoreOutsideATournamentIsDroppedOnceThePeriodIsKnown)
{
    BootOnline();
    Tournaments()->SetPersistedUnsubmittedScore(LocalScore{.leaderboard = 0, .score = 700});
    // The player has joined nothing, so the 700 points belong to no tournament. The refresh still
    // succeeds: it asks for the status once and submits nothing.
    EXPECT_EQ(Refresh(), true);
    EXPECT_THAT(backend.Calls(submitPath), IsEmpty());
    EXPECT_EQ(backend.Calls("/game/v1/tournament/status").size(), 1u);
    EXPECT_TRUE(Cloud().TournamentOpen());
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());
}

TEST_F(TournamentFlowsTest, QuittingTheRetryBoxKeepsThePendingScoreForTheNextStart)
{
    JoinBronze();
    Tournaments()->SetPersistedUnsubmittedScore(LocalScore{.leaderboard = 1, .score = 3000});
    // Two faults are queued so that the box comes up again after the first one. Both are used up
    // by the time of the last refresh, which can then send the 3000 points.
    backend.FailNext(submitPath, StandInBackend::Fault::Http500);
    backend.FailNext(submitPath, StandInBackend::Fault::Http500);
    EXPECT_EQ(Refresh(), std::nullopt);
    EXPECT_EQ(MessageShown(), retryMessage);

    // Once again, then give up.
    auto answer = std::make_shared<std::optional<bool>>();
    const Ref<Fiber> fiber = Run(Tournaments()->UpdateStatusOrShowDialog([answer](bool ok) { *answer = ok; }));
    TapButton(0);
    EXPECT_EQ(MessageShown(), retryMessage);
    // Giving up answers false, unlike the open box above, which left the flow without any answer.
    // The score has to stay stored, or the points would be lost with the failed connection.
    TapButton(1);
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_EQ(*answer, false);
    EXPECT_EQ(Tournaments()->PersistedUnsubmittedScore(), (LocalScore{.leaderboard = 1, .score = 3000}));

    EXPECT_EQ(Refresh(), true);
    EXPECT_EQ(Cloud().GetMyLeaderboardScore(1).score, 3000);
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());
}

TEST_F(TournamentFlowsTest, AJoinCostsOneTicketOnlyOnceTheBackendAccepts)
{
    BootOnline();
    Tournaments()->AddTicketsToUser(TournamentRank::Bronze, 1, "test");
    std::vector<player_state::ItemChangeInfo> changes;
    // Subscribed after the ticket was granted, so the list holds what the joins change and not the
    // grant.
    player_state::InventoryManager::Instance()->InventoryChanged.Subscribe(
        [&changes](const player_state::ItemChangeInfo& change) { changes.push_back(change); });

    backend.FailNext("/game/v1/tournament/join", StandInBackend::Fault::Http500);
    EXPECT_EQ(Join(TournamentRank::Bronze), std::nullopt);
    EXPECT_EQ(MessageShown(), "It was not possible to join the tournament right now. Please try again later.");
    // The box must be closed before the next join, because RunFlow stops as soon as it sees a
    // message and would take this old one for a new one.
    TapButton(0);
    EXPECT_FALSE(Cloud().TournamentJoined());
    EXPECT_EQ(Tournaments()->BronzeTickets(), 1);

    EXPECT_EQ(Join(TournamentRank::Bronze), true);
    EXPECT_EQ(Tournaments()->GetCurrentRank(), TournamentRank::Bronze);
    EXPECT_EQ(Tournaments()->BronzeTickets(), 0);
    // One change for two attempts: the refused join took no ticket and so reported nothing.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].productOrCause, "JoinTournamentBronze");
}

TEST_F(TournamentFlowsTest, AJoinWithoutATicketOpensTheShopFirst)
{
    BootOnline();
    std::vector<TournamentRank> shown;
    bool buys = false;
    // This is a plain function that hands back a waiting routine, not a coroutine. The visit is
    // recorded and the ticket bought at the call itself, before the two frames pass.
    const auto shop = [&shown, &buys](TournamentRank rank) -> Routine {
        shown.push_back(rank);
        if (buys)
            TournamentManager::Instance()->AddTicketsToUser(rank, 1, "test");
        return FiberHelper::WaitForFrames(2);
    };
    auto answer = std::make_shared<std::optional<bool>>();
    // Run by hand, since RunFlow's empty answer would not tell a join that ended from one that
    // waits at a message box.
    const Ref<Fiber> leaving =
        Run(Tournaments()->TryJoin(TournamentRank::Gold, shop, [answer](bool ok) { *answer = ok; }));
    ASSERT_TRUE(StepUntil([&] { return leaving->IsTerminated(); }));
    EXPECT_EQ(*answer, std::nullopt) << "closing the shop without a ticket ends the join without an answer";
    EXPECT_FALSE(Cloud().TournamentJoined());

    // The shop holds this flag by reference, so the same shop now sells a ticket. The join spends
    // it at once, which leaves 0 gold tickets.
    buys = true;
    EXPECT_EQ(Join(TournamentRank::Gold, shop), true);
    EXPECT_THAT(shown, ElementsAre(TournamentRank::Gold, TournamentRank::Gold));
    EXPECT_EQ(Tournaments()->GetCurrentRank(), TournamentRank::Gold);
    EXPECT_EQ(Tournaments()->GoldTickets(), 0);
}

TEST_F(TournamentFlowsTest, TheMapOpenedAfterTheEndPaysThePrizeAndOffersTheNextPeriod)
{
    JoinBronze();
    // Read before the prize is paid, so the check below depends on the difference and not on what
    // a new player starts with.
    const int coins = Amount(InventoryItem::Coin);
    PassTheEnd();
    // The first ticket went into the join of period 1; the provider's join for period 2 needs this
    // one.
    Tournaments()->AddTicketsToUser(TournamentRank::Bronze, 1, "test");
    EXPECT_EQ(RunFlow([this](auto done) { return Tournaments()->StartFlow(flows, done); }), true);

    // Every stand-in ends with more than the player's one level, who is last of ten: the band from 7 pays 50 coins.
    EXPECT_THAT(flows->calls, ElementsAre("ended", "reward 3 of 7", "join"));
    EXPECT_EQ(Amount(InventoryItem::Coin), coins + 50);
    EXPECT_EQ(Cloud().PeriodId(), 2);
    EXPECT_TRUE(Cloud().TournamentJoined());
}

// A result presented before must not leave the device in a tournament it can never leave.
TEST_F(TournamentFlowsTest, AResultClaimedOnAnotherDeviceIsToldAndTheNextPeriodFollows)
{
    JoinBronze();
    const int coins = Amount(InventoryItem::Coin);
    Tournaments()->SetPersistedUnsubmittedScore(LocalScore{.leaderboard = 3, .score = 100});
    // The mark needs the id of the tournament just joined, so it is set before the flow moves on
    // to the next period.
    backend.Tournaments().MarkPresented(DeviceId(), Cloud().TournamentId());
    PassTheEnd();
    Tournaments()->AddTicketsToUser(TournamentRank::Bronze, 1, "test");

    auto answer = std::make_shared<std::optional<bool>>();
    // Started without RunFlow, because the test needs the fiber after the box: the flow must go on
    // to the next join once the message is closed.
    const Ref<Fiber> fiber = Run(Tournaments()->StartFlow(flows, [answer](bool ok) { *answer = ok; }));
    ASSERT_TRUE(StepUntil([&] { return !MessageShown().empty(); }));
    EXPECT_EQ(MessageShown(), "You have already claimed the reward on another device.");
    EXPECT_THAT(flows->calls, ElementsAre("ended"));
    TapButton(0);
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));

    EXPECT_EQ(*answer, true);
    EXPECT_THAT(flows->calls, ElementsAre("ended", "join"));
    EXPECT_EQ(Amount(InventoryItem::Coin), coins);
    // The 100 points were made for the old tournament and must not stay pending into period 2.
    EXPECT_FALSE(Tournaments()->PersistedUnsubmittedScore());
    EXPECT_EQ(Cloud().PeriodId(), 2);
}

TEST_F(TournamentFlowsTest, AClockAheadOfTheBackendClaimsNothing)
{
    JoinBronze();
    const int coins = Amount(InventoryItem::Coin);
    // Just the device's clock moves, so the manager believes in an end that the backend does not
    // confirm.
    PassTheEnd(true);
    EndWith(flows);
    EXPECT_EQ(MessageShown(), "Sorry, it looks like the time has jumped and the tournament had not actually ended!");
    TapButton(0);
    // Not even the end is shown: the backend is asked before the provider gets its first call.
    EXPECT_THAT(flows->calls, IsEmpty());
    EXPECT_EQ(Amount(InventoryItem::Coin), coins);
    EXPECT_TRUE(Cloud().TournamentActive()) << "the backend's answer holds the real end";
}

} // namespace
} // namespace fizzmere::events
