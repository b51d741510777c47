/*
 * Plays a tournament level from its start popup back to the map, once as a loss and once as a win,
 * and checks what each costs and which score is left waiting. Begin boots the level, stores the
 * waiting score and starts the flow; each test then ends the attempt through the views and waits
 * until no flow is current. Ordinary lives are compared with a count taken before the flow.
 */
#include "level/flows/TournamentLevelFlow.h"

#include "events/leaderboards/LocalScore.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/TournamentMapView.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::level {
namespace {

using events::TournamentManager;

class TournamentLevelFlowTest : public GameScreenTest
{
protected:
    /// The first dot's level, played from its start popup, with a score of an earlier win waiting.
    void Begin(LevelDesign design, std::optional<events::LocalScore> waiting = std::nullopt)
    {
        design.asset = "Levels/Tournament1";
        BootWith(design);
        TournamentManager::Instance()->SetPersistedUnsubmittedScore(waiting);
        // Read before the flow starts, so a life taken anywhere along it shows as a difference.
        livesAtStart = Lives();
        Flow::Start(New<TournamentLevelFlow>(TournamentManager::Instance()->GetLevelFromDotId(0)));
        WaitForView("LevelStartView");
        Tap("LevelStartView/Play");
        WaitForFirstMove();
        session = Screen()->Session();
    }

    static int TournamentLives() { return TournamentManager::Instance()->Lives(); }

    static void WaitForTheMap()
    {
        // A failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(StepUntil([] { return !Flow::Current(); }));
        EXPECT_TRUE(ui::UIViewManager::Instance()->FindView<events::TournamentMapView>());
    }

    // Held here so that its points can still be read once the flow is back on the map.
    Ref<board::LevelSession> session;
    int livesAtStart = 0;
};

TEST_F(TournamentLevelFlowTest, ALostAttemptCostsATournamentLifeAndNoLife)
{
    Begin({.moves = 1, .goal = 99});
    player.TapCell(YellowGroup);
    WaitForView("OutOfMovesView");
    Tap("OutOfMovesView/GiveUp");
    WaitForView("LevelFailedView");
    EXPECT_EQ(Lives(), livesAtStart);
    PressBack();
    WaitForTheMap();
    EXPECT_EQ(Lives(), livesAtStart);
    // One fewer than the 5 that the winning test finds untouched.
    EXPECT_EQ(TournamentLives(), 4);
    EXPECT_FALSE(TournamentManager::Instance()->PersistedUnsubmittedScore());
}

TEST_F(TournamentLevelFlowTest, AWinWaitsToBeSentAndCostsNothing)
{
    // The waiting score differs from the new one in its leaderboard, 4 against 0, so a score left
    // unreplaced fails the comparison.
    Begin({}, events::LocalScore{.leaderboard = 4, .score = 99999});
    player.TapCell(YellowGroup);
    ASSERT_TRUE(StepUntil([&] { return session->State() == SessionState::Completed; }));
    StepSeconds(6);
    Tap("GameViewResult/Buttons");
    WaitForTheMap();
    EXPECT_EQ(TournamentManager::Instance()->PersistedUnsubmittedScore(),
              (events::LocalScore{.leaderboard = 0, .score = session->Points()}));
    EXPECT_GT(session->Points(), 0);
    EXPECT_EQ(TournamentLives(), 5);
    EXPECT_EQ(Lives(), livesAtStart);
}

} // namespace
} // namespace fizzmere::level
