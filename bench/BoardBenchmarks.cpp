/*
 * Measures the board's simulation in two ways: how much faster than real time it plays whole
 * levels, and how often a step allocates memory after a few moves. Both benchmarks drive a
 * MixedBoard, whose simulation must be initialized before a level is loaded and played. Each ends
 * by stating its figure against a limit.
 */
#include "bench/Figures.h"
#include "board/ecs/EntityPrefab.h"
#include "engine/resources/Resources.h"
#include "level/data/Level.h"
#include "tests/support/SimplePlayer.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace fizzmere::bench {

namespace {

using namespace board;

/// A full board of 9 x 9 with every kind of piece, the systems that place its scene objects included.
struct MixedBoard
{
    Ref<level::Level> level = Resources::Require<level::Level>("Board/EveryPiece");
    Ref<LevelSimulation> simulation = New<LevelSimulation>();
    // Declared after the simulation, because members are built in this order and the player takes
    // it.
    SimplePlayer player{simulation};

    MixedBoard() { simulation->Initialize(Resources::Require<EntityPrefabDatabase>("Board/Pieces"), false); }
    ~MixedBoard() { simulation->Destroy(); }

    void Play(int seed, int moves)
    {
        simulation->LoadLevel(*level, level::LevelDifficulty::Normal, seed, 0);
        player.Play(moves);
    }
};

/// Loading and the player's thinking count against the simulation.
void BoardPlay(benchmark::State& state)
{
    MixedBoard board;
    // Started after the board is made, so its resources and initialization stay out of the figure.
    const std::clock_t start = std::clock();
    for (int seed = 1; [[maybe_unused]] auto game : state)
        board.Play(seed++, board.level->moves);

    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // For example, 1000 simulated seconds played in 0.4 processor seconds give 2500, which meets
    // the limit.
    ExpectAtLeast("board.times_real_time", board.player.StepsTaken() * SimplePlayer::StepSeconds / seconds, 2000);
}
BENCHMARK(BoardPlay)->Unit(benchmark::kMillisecond)->MinTime(2);

void BoardAtRest(benchmark::State& state)
{
    MixedBoard board;
    board.Play(1, 5);

    std::int64_t allocations = 0;
    for ([[maybe_unused]] auto step : state)
    {
        const std::int64_t before = AllocationCount();
        board.simulation->Step(SimplePlayer::StepSeconds);
        allocations += AllocationCount() - before;
    }
    ExpectAtMost("board.allocations_at_rest", static_cast<double>(allocations), 0);
}
BENCHMARK(BoardAtRest)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace fizzmere::bench
