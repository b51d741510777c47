/*
 * Checks the record of a level attempt: the text form of its clicks, and how a session counts
 * points and moves, restarts and is released. The session tests boot the game first, because Begin
 * takes its level from the progression manager's database.
 */
#include "board/session/LevelSession.h"

#include "level/data/MainProgressionManager.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::board {
namespace {

using player_state::InventoryItem;
using State = LevelSession::SessionState;

// The exact text is pinned, not just the round trip, so a change to writer and reader alike still
// fails here.
TEST(LevelSessionClicksTest, KeepsItsByteFormat)
{
    LevelSessionClicks log;
    EXPECT_EQ(log.ToBase64(), "AA==");

    log.AddPregameBoosters({{InventoryItem::BoosterRocket}, {InventoryItem::BoosterBomb}});
    log.freebieReceived = true;
    log.AddClick({0, 0});
    log.AddClick({-4, -4}, InventoryItem::BoosterClearSingle);
    log.AddClick({4, 4});
    EXPECT_EQ(log.ToBase64(), "gyiAAVA=");

    const auto read = LevelSessionClicks::CreateFromBase64("gyiAAVA=");
    EXPECT_EQ(read.clicks, log.clicks);
    EXPECT_EQ(read.pregameBoosters, log.pregameBoosters);
    EXPECT_TRUE(read.freebieReceived);
}

// Reading must not throw or keep a half-read log: the result is written out again and has to equal
// an empty one.
TEST(LevelSessionClicksTest, BrokenTextReadsAsEmpty)
{
    // The last ends where a booster's code should be.
    for (const char* text : {"not Base64!", "", "gyiA"})
        EXPECT_EQ(LevelSessionClicks::CreateFromBase64(text).ToBase64(), "AA==") << text;
}

class LevelSessionTest : public BootedGameTest
{
protected:
    // Call BootGame before this. The session is reset once, so it is returned ready to play with a
    // seed of its own.
    static Ref<LevelSession> Begin(int dot)
    {
        auto session = New<LevelSession>(level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(dot));
        session->Reset();
        return session;
    }
};

TEST_F(LevelSessionTest, ACompletedLevelHasAStarAndRemembersItsSpareMoves)
{
    BootGame();
    const Ref<LevelSession> session = Begin(0);
    session->AddPoints(400);
    // Subscribed after the 400 points, so any later report fails: completion has to lift the
    // points to the first star without raising the event.
    session->PointsAdded.Subscribe([](int) { ADD_FAILURE(); });
    EXPECT_FALSE(session->FirstTimeCompleted());

    session->SetState(State::GoalReached);
    // Used after the goal was reached, so it must not count among the moves before the aftermath.
    session->UseMove();
    session->SetState(State::Completed);
    EXPECT_EQ(session->Points(), session->Level().StarThresholds()[0]);
    EXPECT_EQ(session->StarsAchieved(), 1);
    EXPECT_EQ(session->Stats().movesUsedBeforeAftermath, 0);
    EXPECT_TRUE(session->FirstTimeCompleted());
}

TEST_F(LevelSessionTest, ARetryStartsOverInTheSameSession)
{
    BootGame();
    const Ref<LevelSession> session = Begin(13);
    const std::string id = session->SessionId();
    const std::string uniqueId = session->UniqueSessionId();
    // A move and a click give the reset something to clear.
    session->UseMove();
    session->Stats().clicks.AddClick({1, 1});

    session->Reset(77);
    EXPECT_EQ(session->SessionId(), id);
    // The session keeps its id, while each attempt in it gets a unique one.
    EXPECT_NE(session->UniqueSessionId(), uniqueId);
    EXPECT_EQ(session->LevelSeed(), 77);
    EXPECT_EQ(session->MovesLeft(), session->GetStartingMovesAvailable());
    EXPECT_TRUE(session->Stats().clicks.clicks.empty());
    EXPECT_EQ(session->GetAvailableIngameBoostersForThisLevel(),
              (std::vector{InventoryItem::BoosterClearSingle, InventoryItem::BoosterClearHorizontal,
                           InventoryItem::BoosterClearVertical}));
}

TEST_F(LevelSessionTest, EachAttemptGetsABoardOfItsOwn)
{
    BootGame();
    const Ref<LevelSession> session = Begin(13);
    const int first = session->LevelSeed();
    session->Reset();
    // Without an argument Reset picks a new seed, which must not be negative.
    EXPECT_NE(session->LevelSeed(), first);
    EXPECT_GE(session->LevelSeed(), 0);
}

TEST_F(LevelSessionTest, ASessionThatNobodyHoldsAnyMoreGoesWithWhatItHolds)
{
    BootGame();
    Weak<LevelSession> session;
    // The stats are watched too, since a strong reference between them and the session would keep
    // both alive.
    Weak<LevelSessionStats> stats;
    {
        // Ends with the block and is the last strong reference the test holds.
        const Ref<LevelSession> played = Begin(13);
        played->Reset(5);
        session = played;
        stats = &played->Stats();
    }
    EXPECT_FALSE(session);
    EXPECT_FALSE(stats);
}

} // namespace
} // namespace fizzmere::board
