#include "board/rules/LevelSimulation.h"
#include "engine/resources/Resources.h"
#include "level/data/Level.h"
#include "tests/support/BoardTest.h"

#include <fmt/format.h>

namespace fizzmere::liveops::hard_levels {
namespace {

using HardLevelsTuning = board::BoardTest;

// The sample range makes levels 9 to 11 hard; the simple player must still win them within their hard moves on at least
// three boards of five.
TEST_F(HardLevelsTuning, TheSimplePlayerWinsTheSampleRangesLevelsWithTheirHardMoves)
{
    for (const int number : {9, 10, 11})
    {
        SCOPED_TRACE(number);
        const auto asset = Resources::Require<level::Level>(fmt::format("Levels/Level{:02}", number));
        ASSERT_GT(asset->movesHard, 0);
        ASSERT_LT(asset->movesHard, asset->moves);
        int wins = 0;
        for (int seed = 1; seed <= 5; ++seed)
        {
            simulation->LoadLevel(*asset, level::LevelDifficulty::Hard, seed, 0);
            player.Play(asset->movesHard);
            wins += simulation->IsGoalComplete() ? 1 : 0;
        }
        EXPECT_GE(wins, 3);
    }
}

} // namespace
} // namespace fizzmere::liveops::hard_levels
