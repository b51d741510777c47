#include "bench/Figures.h"
#include "bench/GameProcess.h"
#include "bench/LevelRound.h"
#include "bench/LiveFeaturesPlayer.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/NormalLevelFlow.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace fizzmere::bench {

namespace {

using drive::Driver;

/// The processor time of the whole process, its workers included. Unlike the real time, it leaves out what other
/// processes take of a busy machine; a frame that waits for the disk counts only its own work.
double ProcessorSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// The work and the draw calls of the game's own frames: its updates and its draw list, without a graphics driver.
class FrameRecord
{
public:
    /// Its steps must come before everyone else's, so it is made before the game.
    FrameRecord()
    {
        Engine::AddFrameStep(FramePhase::Input, [this] { frameStart = ProcessorSeconds(); });
        Engine::AddFrameStep(FramePhase::End, [this] {
            if (!isRecording)
                return;
            seconds.push_back(ProcessorSeconds() - frameStart);
            drawCalls.push_back(static_cast<double>(Graphics::Frame().Calls().size()));
        });
    }

    void Start() { isRecording = true; }

    /// Prints the 99th percentile of the frames' seconds, their most draw calls and their number.
    void StopAndPrint()
    {
        isRecording = false;
        fmt::print("{} {} {}\n", Percentile(seconds, 0.99), std::ranges::max(drawCalls), seconds.size());
    }

private:
    bool isRecording = false;
    double frameStart = 0;
    std::vector<double> seconds;
    std::vector<double> drawCalls;
};

std::unique_ptr<FrameRecord> record;

/// Every level that the main map plays, by a name: the number that the player sees, and for a level inside a group
/// (a gate's) the group's number and its own place in it, "20/2". The group itself is no level to play.
std::vector<std::pair<std::string, level::LevelProxy>> MainMapLevels()
{
    std::vector<std::pair<std::string, level::LevelProxy>> levels;
    for (level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0);
         level.IsValid(); level = level.NextLevel())
    {
        if (const level::LevelProxy inner = level.CreateChildProxy(0); !inner.IsValid())
            levels.emplace_back(std::to_string(level.HumanNumber()), level);
        else
            for (level::LevelProxy child = inner; child.IsValid(); child = child.NextLevel())
                levels.emplace_back(fmt::format("{}/{}", level.HumanNumber(), child.Index() + 1), child);
    }
    return levels;
}

/// The parent writes the name of the level to play beside the data folder.
level::LevelProxy LevelToPlay()
{
    const std::string name = Files::ReadText(Folders::Data().parent_path() / "level");
    for (const auto& [each, level] : MainMapLevels())
        if (each == name)
            return level;
    throw Error(fmt::format("There is no level {}", name));
}

void PrintLevelNames(Driver& driver)
{
    drive::RunLine(driver, "wait LevelStartView 60");
    for (const auto& [name, level] : MainMapLevels())
        fmt::print("{}\n", name);
}

/// Straight from the idle map into the level, from its board to its result.
void RecordLevel(Driver& driver)
{
    drive::RunLine(driver, "wait LevelStartView 60");
    ReturnToIdleMap(driver);
    driver.RunUntil([] { return !level::Flow::Current(); }, 30, "the start view's flow to end");
    record->Start();
    level::Flow::Start(New<level::NormalLevelFlow>(LevelToPlay(), true));
    PlayOpenLevelToItsEnd(driver);
    record->StopAndPrint();
}

void RecordIdleMap(Driver& driver)
{
    drive::RunLine(driver, "wait LevelStartView 60");
    ReturnToIdleMap(driver);
    record->Start();
    driver.RunFrames(2 * Engine::FramesPerSecond);
    record->StopAndPrint();
}

/// The same on the idle map with every live feature of the backend's schedule on it.
void RecordLiveMap(Driver& driver)
{
    ReachLiveMap(driver);
    record->Start();
    driver.RunFrames(2 * Engine::FramesPerSecond);
    record->StopAndPrint();
}

struct FrameFigures
{
    double p99Seconds = 0;
    double mostDrawCalls = 0;
    int frames = 0;
};

FrameFigures ReadFrameFigures(const std::string& task, const std::string& text)
{
    std::istringstream output(text);
    FrameFigures figures;
    if (!(output >> figures.p99Seconds >> figures.mostDrawCalls >> figures.frames))
        throw Error(fmt::format("The child {} printed no figures", task));
    return figures;
}

FrameFigures RunRecording(const std::string& task, const std::string& level = "")
{
    const ScratchFolder folder(ReturningPlayerFolder());
    Files::Write(folder.Path() / "level", level);
    return ReadFrameFigures(task, RunChild(task, folder.Path() / "data").output);
}

/// Plays every level of the main map, the gate's too, each in launches of its own, and holds the frames to the
/// busiest: the one whose 99th percentile is the highest. A level's 99th percentile lies among its few heaviest
/// frames, so one busy moment of the machine moves it: each level is played three times and its median taken. The
/// draw calls are held in every launch.
void BusiestLevel(benchmark::State& state)
{
    constexpr std::string_view Frames = "game.busiest_level_frame_p99_over_60hz_frame";
    constexpr std::string_view DrawCalls = "game.level_draw_calls";
    constexpr int Plays = 3;
    for ([[maybe_unused]] auto round : state)
        MeasureInChildren(state, {Frames, DrawCalls}, [&] {
            double busiest = 0;
            double mostDrawCalls = 0;
            const ScratchFolder folder(ReturningPlayerFolder());
            std::istringstream names(RunChild("level-names", folder.Path() / "data").output);
            std::string busiestName;
            for (std::string name; names >> name;)
            {
                std::vector<double> plays;
                for (int play = 0; play < Plays; ++play)
                {
                    const FrameFigures figures = RunRecording("record-level", name);
                    plays.push_back(figures.p99Seconds);
                    mostDrawCalls = std::max(mostDrawCalls, figures.mostDrawCalls);
                    if (play == 0)
                        fmt::print(stderr, "Level {}: {} frames, at most {} draw calls, 99th percentile", name,
                                   figures.frames, figures.mostDrawCalls);
                    fmt::print(stderr, " {:.3f}", 1000 * figures.p99Seconds);
                }
                const double p99Seconds = Percentile(plays, 0.5);
                fmt::print(stderr, " ms, median {:.3f} ms\n", 1000 * p99Seconds);
                if (p99Seconds > busiest)
                {
                    busiest = p99Seconds;
                    busiestName = name;
                }
            }
            fmt::print(stderr, "The busiest is level {}\n", busiestName);
            state.counters["level"] = busiestName.empty() ? 0 : std::stoi(busiestName);
            state.counters["p99_ms"] = 1000 * busiest;
            ExpectAtMost(std::string(Frames), busiest / Engine::FrameSeconds, 0.03);
            ExpectAtMost(std::string(DrawCalls), mostDrawCalls, 40);
        });
}
BENCHMARK(BusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The idle map's frames and draw calls, over two seconds.
void IdleMapFrames(benchmark::State& state)
{
    constexpr std::string_view Frames = "game.idle_map_frame_p99_over_60hz_frame";
    constexpr std::string_view DrawCalls = "game.idle_map_draw_calls";
    for ([[maybe_unused]] auto round : state)
        MeasureInChildren(state, {Frames, DrawCalls}, [&] {
            const FrameFigures figures = RunRecording("record-idle-map");
            state.counters["p99_ms"] = 1000 * figures.p99Seconds;
            ExpectAtMost(std::string(Frames), figures.p99Seconds / Engine::FrameSeconds, 0.03);
            ExpectAtMost(std::string(DrawCalls), figures.mostDrawCalls, 40);
        });
}
BENCHMARK(IdleMapFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The idle map's frames over two seconds, with the side buttons, timers, presents, rivals and badges of every live
/// feature on it.
void LiveMapFrames(benchmark::State& state)
{
    constexpr std::string_view Frames = "game.live_map_frame_p99_over_60hz_frame";
    for ([[maybe_unused]] auto round : state)
        MeasureInChildren(state, {Frames}, [&] {
            const std::string task = "record-live-map";
            const FrameFigures figures = ReadFrameFigures(task, LiveFeaturesPlayer().Run(task).output);
            state.counters["p99_ms"] = 1000 * figures.p99Seconds;
            state.counters["draw_calls"] = figures.mostDrawCalls;
            ExpectAtMost(std::string(Frames), figures.p99Seconds / Engine::FrameSeconds, 0.03);
        });
}
BENCHMARK(LiveMapFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void MakeRecord()
{
    record = std::make_unique<FrameRecord>();
}

} // namespace

void AddFrameChildTasks()
{
    AddChildTask({.name = "level-names", .run = PrintLevelNames, .isDrawn = false});
    AddChildTask({.name = "record-level", .run = RecordLevel, .isDrawn = false, .prepare = MakeRecord});
    AddChildTask({.name = "record-idle-map", .run = RecordIdleMap, .isDrawn = false, .prepare = MakeRecord});
    AddChildTask({.name = "record-live-map", .run = RecordLiveMap, .isDrawn = false, .prepare = MakeRecord});
}

} // namespace fizzmere::bench
