#pragma once

#include "bench/Figures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere::drive {
class Driver;
}

namespace fizzmere::bench {

/// Where the children's simulated clock starts.
inline constexpr std::string_view ChildrenStartUtc = "2026-01-15 12:00:00";

/// Something that this program does in a process of its own, so that what it measures starts from nothing.
struct ChildTask
{
    std::string name;

    /// Gets the folder's game on a simulated clock; what it prints to standard output goes back to the parent.
    std::function<void(drive::Driver&)> run;

    /// Whether the game's frames are shown in a window that no display shows, as the game shows them on a desktop.
    bool isDrawn = true;

    /// Every how manyth frame is shown; the others draw only what goes into textures, as when the game falls behind.
    int shownEvery = 1;

    /// Whether it only opens the window and shows empty frames, without the game.
    bool isEmpty = false;

    /// Runs first of all in the child, so that a frame step that it adds comes before everyone else's.
    std::function<void()> prepare;
};

/// The tasks, by name. A file that measures in children lists its own here.
void AddChildTask(ChildTask task);

/// Those of the memory's figures, of the start, of the frames and of the live features' player.
void AddMemoryChildTasks();
void AddStartChildTasks();
void AddFrameChildTasks();
void AddLiveFeaturesChildTasks();

/// Whether the latest frame reached the screen; always so in a child that does not draw. A drawn child's window opens
/// while the game boots, and the frames before it opens are not shown.
bool LatestFrameWasShown();

/// Runs the game until its window has shown a frame. Unpaced, the game runs many times faster than real time while a
/// drawn child's window opens, and all the more on a busy machine: without the wait it would be far into what it does
/// before the window showed anything, where a player cannot tap what they have not seen.
void RunUntilTheWindowShowsTheGame(drive::Driver& driver);

/// Runs this program as `fizzmere_bench --child NAME --data-dir FOLDER`; main calls it with those arguments.
int RunChildTask(int argc, char** argv);

struct ChildResult
{
    std::string output;

    /// The peak resident set of the child's own memory, its threads' and its driver's included.
    double peakMegabytes = 0;
};

/// Starts the child on the folder, waits for it, and throws when it fails.
ChildResult RunChild(const std::string& name, const std::filesystem::path& dataFolder);

/// A child that fails leaves its figures missed, with what went wrong, and the other benchmarks run on.
template <class Measure>
void MeasureInChildren(benchmark::State& state, std::initializer_list<std::string_view> figures, Measure measure)
{
    try
    {
        measure();
    }
    catch (const std::exception& error)
    {
        for (const std::string_view figure : figures)
            ExpectAtMost(std::string(figure), std::numeric_limits<double>::quiet_NaN(), 0);
        state.SkipWithError(error.what());
    }
}

/// A fresh folder for a game's data, removed with the object; perhaps a copy of another.
class ScratchFolder
{
public:
    ScratchFolder();
    explicit ScratchFolder(const std::filesystem::path& original);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// What this process holds in memory now.
double ResidentMegabytes();

/// A folder whose "data" is a returning player's: the story played, up to the map, and the programs that a drawn start
/// left in the cache. It is made once in a process; play on a copy.
const std::filesystem::path& ReturningPlayerFolder();

/// Seconds on a clock that every process on the machine shares.
double SharedClockSeconds();

} // namespace fizzmere::bench
