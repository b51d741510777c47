/*
 * Plays the sample levels with an automatic player on a simulated board, to show that each can be
 * won within its moves and agrees with its stub. The constructor collects stubs from several
 * databases and groups into one list, and the test parameter picks one of them. The meaning of a
 * parameter therefore depends on the order of collection. Play starts the chosen level afresh for
 * a seed, so one test can try it repeatedly.
 */
#include "board/rules/ScoreSystem.h"
#include "engine/resources/Resources.h"
#include "level/data/ExperienceSettings.h"
#include "level/data/MainLevelDatabase.h"
#include "tests/support/BoardTest.h"

#include <fmt/format.h>

#include <set>

namespace fizzmere::level {
namespace {

// Has to match the length of the collected list. A smaller number would leave the last levels
// unplayed without any test failing.
constexpr int SampleLevelCount = 51;

/// The parameter counts the main levels, then those of the gate, then the tournament's in the order of its first group,
/// then the one-life challenge's in the order of its first climb, then the treasure hunt's six, the chest left out,
/// then the daily quest's seven.
class SampleLevels : public board::BoardTest, public testing::WithParamInterface<int>
{
protected:
    SampleLevels()
    {
        const auto main = Resources::Require<MainLevelDatabase>("LevelDatabases/Mainleveldatabase");
        std::vector<Ref<LevelStub>> stubs = main->levelStubs;
        // A gate's entry on the map is no playable level; the levels inside it are added from its
        // own asset below.
        std::erase_if(stubs, [](const Ref<LevelStub>& entry) { return Is<GateMetaData>(entry->MetaData()); });
        // Counted after the gates are erased and before other stubs join, so that parameters below
        // it are exactly the main levels.
        const auto mainLevels = std::ssize(stubs);
        const auto gate = Resources::Require<GateAsset>("Levels/Gate1");
        stubs.insert(stubs.end(), gate->levelStubs.begin(), gate->levelStubs.end());
        const auto tournament = Resources::Require<LevelGroupAsset>("Levels/TournamentGroup1");
        stubs.insert(stubs.end(), tournament->levelStubs.begin(), tournament->levelStubs.end());
        const auto climb = Resources::Require<GateAsset>("Levels/OneLifeChallengeSet1");
        stubs.insert(stubs.end(), climb->levelStubs.begin(), climb->levelStubs.end());
        std::set<std::string> huntLevels;
        // The two groups may share levels. The set of asset paths admits each path once and so
        // keeps the parameters free of repeats.
        for (const char* group : {"Levels/TreasureHuntTier1Group1", "Levels/TreasureHuntTier3Group2"})
            for (const Ref<LevelStub>& entry : Resources::Require<LevelGroupAsset>(group)->levelStubs)
                if (entry->metaClassType != "RewardLevelMetaData" && huntLevels.insert(entry->assetResourcePath).second)
                    stubs.push_back(entry);
        const auto daily = Resources::Require<LevelDatabase>("LevelDatabases/Dailyleveldatabase");
        stubs.insert(stubs.end(), daily->levelStubs.begin(), daily->levelStubs.end());

        stub = At(stubs, GetParam());
        stub->Load(*main);
        level = Cast<Level>(stub->GetLevelAsset());
        // Only main levels look up a group size, by their human number. The others pass the
        // initial 0 to the simulation.
        if (GetParam() < mainLevels)
            maxGroupSize = UserExperienceSettings().FindMaxMatchGroupSize(stub->humanNumber);
    }

    /// Gives the number of moves made.
    int Play(int seed, int moves)
    {
        // Clears the score of an earlier try, as the fixture is reused for each seed.
        points = 0;
        simulation->LoadLevel(*level, LevelDifficulty::Normal, seed, maxGroupSize);
        return player.Play(moves);
    }

    Ref<LevelStub> stub;
    int maxGroupSize = 0;
};

TEST_P(SampleLevels, CanBeWonAndMatchTheirStubs)
{
    EXPECT_EQ(stub->starThresholds, level->starThresholds);
    EXPECT_TRUE(std::ranges::is_sorted(stub->starThresholds));
    EXPECT_TRUE(Is<NormalLevelMetaData>(stub->MetaData()));

    // The first five main levels must be won with the first seed; later ones get up to eight
    // tries.
    const int tries = GetParam() < 5 ? 1 : 8;
    // Stops at the first win. The test for seed 1 comes first because the goal says nothing before
    // a level has been played.
    for (int seed = 1; seed <= tries && (seed == 1 || !simulation->IsGoalComplete()); ++seed)
        Play(seed, level->moves);
    EXPECT_TRUE(simulation->IsGoalComplete()) << level->name;
}

// For tuning: run with --gtest_also_run_disabled_tests.
TEST_P(SampleLevels, DISABLED_PrintResults)
{
    std::vector<int> movesNeeded;
    std::vector<int> winningPoints;
    for (int seed = 1; seed <= 16; ++seed)
    {
        // Up to 60 moves are allowed, beyond the level's own limit, to show how far off a loss
        // was. 99 marks a game not won even then.
        const int moves = Play(seed, 60);
        movesNeeded.push_back(simulation->IsGoalComplete() ? moves : 99);
        if (movesNeeded.back() > level->moves)
            continue;

        // Moves left over become extra pieces: a level of 20 moves won in 14 passes 6. They have
        // to settle before the points are read, since they can still score.
        simulation->SpawnAftermathPieces(level->moves - moves, 1, 0, [](Vector3, float) {});
        player.Settle();
        winningPoints.push_back(points);
    }

    std::ranges::sort(movesNeeded);
    std::ranges::sort(winningPoints);
    fmt::print("{} moves {} points {}\n", level->name, fmt::join(movesNeeded, " "), fmt::join(winningPoints, " "));
}

INSTANTIATE_TEST_SUITE_P(All, SampleLevels, testing::Range(0, SampleLevelCount));

} // namespace
} // namespace fizzmere::level
