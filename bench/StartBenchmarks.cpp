#include "bench/Figures.h"
#include "bench/GameProcess.h"
#include "engine/Engine.h"
#include "map/MainMapView.h"
#include "tools/drive/Driver.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace fizzmere::bench {

namespace {

using drive::Driver;

/// Half a second of the game's time.
constexpr int IdleFrames = 30;

/// The map has shown what it shows on its own at a start, and the views take input.
bool IsMapIdle()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    const Weak<map::MainMapView> map = views ? views->FindView<map::MainMapView>() : nullptr;
    return map && map->StartupSequenceWasShown() && !map->IsStartupSequenceRunning() && !views->AnyViewsAnimating() &&
           !views->IsFading() && !ui::UICamera::InputDisabled();
}

/// Prints when the map became idle on screen, on the clock that every process shares, once it has stayed so for a
/// while.
void BootToIdleMap(Driver& driver)
{
    // The wait for the map would be used up while the window opens.
    RunUntilTheWindowShowsTheGame(driver);
    int idleFrames = 0;
    double idleSince = 0;
    driver.RunUntil(
        [&] {
            idleFrames = IsMapIdle() && LatestFrameWasShown() ? idleFrames + 1 : 0;
            if (idleFrames == 1)
                idleSince = SharedClockSeconds();
            return idleFrames > IdleFrames;
        },
        60, "the map to take input");
    fmt::print("{}\n", idleSince);
}

/// Prints when the first frame has been shown, at the start of the next.
void PrintAfterFirstFrame()
{
    Engine::AddFrameStep(FramePhase::Input, [frame = 0, isPrinted = false]() mutable {
        if (++frame > 1 && !isPrinted && LatestFrameWasShown())
        {
            fmt::print("{}\n", SharedClockSeconds());
            isPrinted = true;
        }
    });
}

/// The real time from starting a child to the moment that it prints.
double SecondsToPrint(const std::string& task)
{
    const ScratchFolder folder(ReturningPlayerFolder());
    const double start = SharedClockSeconds();
    return std::stod(RunChild(task, folder.Path() / "data").output) - start;
}

/// A returning player's launch from the start of the process to the map that takes input, unpaced: without drawing,
/// and drawing in the game's window up to the first shown frame of that map. Both against a process that opens the
/// game's window on a desktop and shows one empty frame in it. The rounds take the three in turn, so that a busy
/// moment of the machine falls on each.
void GameStart(benchmark::State& state)
{
    constexpr std::string_view Start = "game.start_to_idle_map_over_empty_window";
    constexpr std::string_view DrawnStart = "game.start_to_drawn_idle_map_over_empty_window";
    constexpr int Rounds = 7;
    for ([[maybe_unused]] auto run : state)
        MeasureInChildren(state, {Start, DrawnStart}, [&] {
            std::vector<double> starts;
            std::vector<double> drawnStarts;
            std::vector<double> windows;
            for (int round = 0; round < Rounds; ++round)
            {
                starts.push_back(SecondsToPrint("boot-to-idle-map"));
                drawnStarts.push_back(SecondsToPrint("drawn-boot-to-idle-map"));
                windows.push_back(SecondsToPrint("shown-window"));
            }
            const double start = Percentile(starts, 0.5);
            const double drawnStart = Percentile(drawnStarts, 0.5);
            const double window = Percentile(windows, 0.5);
            state.counters["start_ms"] = 1000 * start;
            state.counters["drawn_start_ms"] = 1000 * drawnStart;
            state.counters["window_ms"] = 1000 * window;
            ExpectAtMost(std::string(Start), start / window, 0.9);
            ExpectAtMost(std::string(DrawnStart), drawnStart / window, 1.25);
        });
}
BENCHMARK(GameStart)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

void AddStartChildTasks()
{
    AddChildTask({.name = "boot-to-idle-map", .run = BootToIdleMap, .isDrawn = false});
    // Each frame is shown before the next begins, so the map's first idle frame has been drawn when it is seen idle.
    AddChildTask({.name = "drawn-boot-to-idle-map", .run = BootToIdleMap});
    AddChildTask({.name = "shown-window", .isEmpty = true, .prepare = PrintAfterFirstFrame});
}

} // namespace fizzmere::bench
