/*
 * Plays an attempt, takes its seed, points and clicks, and replays them on the same screen, where
 * the same points have to come out. The other tests take the edges: which records agree with a
 * session's clicks so far, and what a replay without clicks does to the level.
 */
#include "level/game_screen/GameViewReplayer.h"

#include "board/rules/LevelSimulation.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/ReplayFingerEffect.h"
#include "tests/support/GameScreenTest.h"

namespace fizzmere::level {
namespace {

class GameViewReplayerTest : public GameScreenTest
{
protected:
    // Counts by a cast over the running effects, so that other effects in flight add nothing.
    static int FingersShown()
    {
        int shown = 0;
        for (const auto& effect : board_view::EffectPool::Instance()->RunningEffects())
            shown += As<board_view::ReplayFingerEffect>(effect) ? 1 : 0;
        return shown;
    }

    Ref<GameViewReplayer> replayer = New<GameViewReplayer>();
};

TEST_F(GameViewReplayerTest, ARecordedAttemptPlaysBackToTheSamePoints)
{
    BootWith({.moves = 4, .goal = 99});
    ShowScreen();
    WaitForFirstMove();
    player.Play(drive::LevelPlayer::Skill::Sensible);
    // Seed, points and clicks are read before Start, which puts the session's points back to 0.
    const int seed = Session().LevelSeed();
    const int points = Session().Points();
    const board::LevelSessionClicks record = Session().Stats().clicks;
    ASSERT_EQ(record.clicks.size(), 4u);
    ASSERT_GT(points, 0);

    replayer->Start(Screen(), seed, record);
    EXPECT_EQ(Session().Points(), 0);
    Step(1);
    EXPECT_EQ(FingersShown(), 1);
    ASSERT_TRUE(StepUntil([&] { return !replayer->IsPlaying(); }, 60));
    EXPECT_EQ(Session().Points(), points);
    EXPECT_TRUE(GameViewReplayer::ValidateClicks(Session(), record));
    Step(2);
    EXPECT_EQ(FingersShown(), 0);
}

TEST_F(GameViewReplayerTest, ValidatingAcceptsAPrefixOfTheRecordOnly)
{
    BootWith({});
    ShowScreen();
    WaitForFirstMove();
    board::LevelSessionClicks record;
    // With nothing clicked yet, even an empty record agrees with the session.
    EXPECT_TRUE(GameViewReplayer::ValidateClicks(Session(), record));

    Session().Stats().clicks.AddClick({1, 1});
    Session().Stats().clicks.AddClick({2, 0});
    // The session has clicked (1,1) and then (2,0). A record that goes on to (0,0) is valid,
    // because the clicks so far are its beginning; one that stops after (1,1), or has (2,1) in
    // second place, is not.
    for (const auto& [recorded, valid] : std::vector<std::pair<std::vector<board::Point>, bool>>{
             {{{1, 1}, {2, 0}, {0, 0}}, true}, {{{1, 1}, {2, 0}}, true}, {{{1, 1}}, false}, {{{1, 1}, {2, 1}}, false}})
    {
        record = {};
        for (const board::Point cell : recorded)
            record.AddClick(cell);
        EXPECT_EQ(GameViewReplayer::ValidateClicks(Session(), record), valid) << recorded.size();
    }
}

TEST_F(GameViewReplayerTest, AnEmptyRecordStartsTheLevelAndEnds)
{
    BootWith({});
    ShowScreen();
    WaitForFirstMove();
    replayer->Start(Screen(), Session().LevelSeed(), {});
    // A replay without clicks still counts as playing right after Start; its end takes at least
    // one later step.
    EXPECT_TRUE(replayer->IsPlaying());
    ASSERT_TRUE(StepUntil([&] { return !replayer->IsPlaying(); }));
    EXPECT_EQ(Session().State(), SessionState::Playing);
    EXPECT_EQ(Session().MovesUsed(), 0);
}

} // namespace
} // namespace fizzmere::level
