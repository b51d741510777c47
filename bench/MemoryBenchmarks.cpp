#include "bench/BackendProcess.h"
#include "bench/Figures.h"
#include "bench/GameProcess.h"
#include "bench/LevelRound.h"
#include "bench/LiveFeaturesPlayer.h"
#include "core/Error.h"
#include "core/object/Object.h"
#include "engine/render/GraphicsDevice.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/NormalLevelFlow.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <sstream>

namespace fizzmere::bench {

namespace {

using drive::Driver;
using Skill = drive::LevelPlayer::Skill;

/// A returning player first plays the farthest level that they may play, then plays again the levels that they have
/// won, whichever the map shows. Now and then they play badly, and lose.
constexpr int NewLevels = 10;
constexpr int LossEvery = 5;

/// The sample level with the most going on in a frame.
constexpr int BusiestLevel = 16;

/// A frame a second keeps every texture of the levels in the driver's memory, and saves many minutes.
constexpr int HundredLevelsShownEvery = 60;

constexpr int IdleFrames = 600;
constexpr int SettlingFrames = 120;

/// A returning player on the map in the game's window, with no view over it.
void BootToIdleMap(Driver& driver)
{
    RunUntilTheWindowShowsTheGame(driver);
    drive::RunLine(driver, "wait LevelStartView 60");
    ReturnToIdleMap(driver);
    driver.RunFrames(SettlingFrames);
}

/// A new player's first start: the story, up to the map.
void PlayStory(Driver& driver)
{
    drive::RunLine(driver, "story");
    drive::RunLine(driver, "wait LevelStartView 60");
    ReturnToIdleMap(driver);
}

void CountAllocationsInFrames(Driver& driver)
{
    std::vector<std::int64_t> counts;
    for (int frame = 0; frame < IdleFrames; ++frame)
    {
        const std::int64_t before = AllocationCount();
        driver.RunFrames();
        counts.push_back(AllocationCount() - before);
    }
    std::ranges::sort(counts);
    fmt::print("median {}\nmost {}\n", counts[counts.size() / 2], counts.back());
}

void CountIdleAllocations(Driver& driver)
{
    BootToIdleMap(driver);
    CountAllocationsInFrames(driver);
}

void CountLiveMapAllocations(Driver& driver)
{
    ReachLiveMap(driver);
    driver.RunFrames(SettlingFrames);
    CountAllocationsInFrames(driver);
}

/// Straight from the map into the level, whether or not the player has come so far.
void PlayBusiestLevel(Driver& driver)
{
    BootToIdleMap(driver);
    level::Flow::Start(New<level::NormalLevelFlow>(LevelNumbered(BusiestLevel), true));
    PlayOpenLevel(driver);
    driver.RunFrames(SettlingFrames);
}

/// Memory and live objects on the idle map, once it has had a moment: long enough for the graphics card to let go of
/// what the views that came and went showed.
void PrintMemory(Driver& driver, int levels)
{
    driver.RunFrames(GraphicsDevice::UndrawnFramesKept + SettlingFrames);
    fmt::print("levels {} megabytes {} objects {}\n", levels, ResidentMegabytes(), Object::LiveCount());
}

/// A player who has lost comes back when the life has grown again, as the sample configuration times it.
void WaitForLife(Driver& driver)
{
    constexpr int LifeRegenerationSeconds = 1200;
    drive::RunLine(driver, fmt::format("skip {}", LifeRegenerationSeconds));
    driver.RunFrames(SettlingFrames);
}

void PlayHundredLevels(Driver& driver)
{
    constexpr int Levels = 100;
    BootToIdleMap(driver);
    for (int played = 0; played < Levels;)
    {
        const std::vector<int> replayable = CompletedLevelsOnScreen();
        if (played >= NewLevels && replayable.empty())
            throw Error("The map shows no level to play again");
        const int level = played < NewLevels
                              ? level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber()
                              : replayable.at(played % replayable.size());
        const bool isPlayedBadly = played % LossEvery == LossEvery - 1;
        if (!PlayLevelFromMap(driver, level, isPlayedBadly ? Skill::Bad : Skill::Sensible))
            WaitForLife(driver);
        if (++played == NewLevels || played == Levels)
            PrintMemory(driver, played);
    }
}

/// The numbers that follow each word of the child's output.
std::map<std::string, double> ReadFigures(const std::string& output)
{
    std::map<std::string, double> figures;
    std::istringstream words(output);
    for (std::string word; words >> word;)
        if (double value = 0; words >> value)
            figures[word] = value;
        else
            words.clear();
    return figures;
}

/// A returning player's data folder: the story played, up to the map.
struct ReturningPlayer
{
    ScratchFolder folder;

    ReturningPlayer() { RunChild("story", folder.Path() / "data"); }

    ChildResult Run(const std::string& task) const { return RunChild(task, folder.Path() / "data"); }
};

void IdleMapAllocations(benchmark::State& state)
{
    constexpr std::string_view Median = "map.allocations_in_median_idle_frame";
    for ([[maybe_unused]] auto run : state)
        MeasureInChildren(state, {Median}, [&] {
            const std::map<std::string, double> figures = ReadFigures(ReturningPlayer().Run("idle-map").output);
            state.counters["most"] = figures.at("most");
            ExpectAtMost(std::string(Median), figures.at("median"), 0);
        });
}
BENCHMARK(IdleMapAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The same with every live feature of the backend's schedule on the map.
void LiveMapAllocations(benchmark::State& state)
{
    constexpr std::string_view Median = "map.allocations_in_median_live_map_frame";
    for ([[maybe_unused]] auto run : state)
        MeasureInChildren(state, {Median}, [&] {
            const std::map<std::string, double> figures =
                ReadFigures(LiveFeaturesPlayer().Run("live-map-allocations").output);
            state.counters["most"] = figures.at("most");
            ExpectAtMost(std::string(Median), figures.at("median"), 0);
        });
}
BENCHMARK(LiveMapAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The peak resident sets of two children: one that opens the game's window and shows empty frames, and one that
/// boots a returning player to the idle map in that window and plays the busiest level there.
void PeakMemory(benchmark::State& state)
{
    constexpr std::string_view Growth = "memory.peak_megabytes_over_empty_window";
    for ([[maybe_unused]] auto run : state)
        MeasureInChildren(state, {Growth}, [&] {
            const ScratchFolder emptyFolder;
            const double empty = RunChild("empty-window", emptyFolder.Path() / "data").peakMegabytes;
            const double game = ReturningPlayer().Run("busiest-level").peakMegabytes;
            state.counters["empty_MB"] = empty;
            state.counters["game_MB"] = game;
            ExpectAtMost(std::string(Growth), game - empty, 64);
        });
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The resident set and the live objects of one child on the idle map, after its first ten levels and after a hundred.
void HundredLevels(benchmark::State& state)
{
    constexpr std::string_view Memory = "memory.after_100_levels_over_10";
    constexpr std::string_view Objects = "memory.live_objects_gained_from_10_to_100_levels";
    for ([[maybe_unused]] auto run : state)
        MeasureInChildren(state, {Memory, Objects}, [&] {
            // The levels are played against the stand-in backend, with the live features of its schedule running.
            const ReturningPlayer player;
            const BackendProcess backend;
            const std::string output = player.Run("hundred-levels").output;
            std::istringstream lines(output);
            std::vector<std::map<std::string, double>> points;
            for (std::string line; std::getline(lines, line);)
                if (line.starts_with("levels "))
                    points.push_back(ReadFigures(line));
            if (points.size() != 2)
                throw Error("The hundred levels did not report twice:\n" + output);

            state.counters["MB_after_10"] = points[0].at("megabytes");
            state.counters["MB_after_100"] = points[1].at("megabytes");
            ExpectAtMost(std::string(Memory), points[1].at("megabytes") / points[0].at("megabytes"), 1.01);
            ExpectAtMost(std::string(Objects), points[1].at("objects") - points[0].at("objects"), 0);
        });
}
BENCHMARK(HundredLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

void AddMemoryChildTasks()
{
    AddChildTask({.name = "story", .run = PlayStory, .isDrawn = false});
    AddChildTask({.name = "empty-window", .isEmpty = true});
    AddChildTask({.name = "idle-map", .run = CountIdleAllocations});
    AddChildTask({.name = "live-map-allocations", .run = CountLiveMapAllocations});
    AddChildTask({.name = "busiest-level", .run = PlayBusiestLevel});
    AddChildTask({.name = "hundred-levels", .run = PlayHundredLevels, .shownEvery = HundredLevelsShownEvery});
}

} // namespace fizzmere::bench
