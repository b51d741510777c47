#include "bench/Figures.h"
#include "bench/GameProcess.h"
#include "bench/LevelRound.h"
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

/// The parent writes the number of the level to play beside the data folder.
int LevelToPlay()
{
    return std::stoi(Files::ReadText(Folders::Data().parent_path() / "level"));
}

void PrintLevelNumbers(Driver& driver)
{
    drive::RunLine(driver, "wait LevelStartView 60");
    std::vector<int> numbers;
    for (level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0);
         level.IsValid(); level = level.NextLevel())
        numbers.push_back(level.HumanNumber());
    // Entries that share a number are one level to LevelNumbered.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const int number : numbers)
        fmt::print("{}\n", number);
}

/// Straight from the idle map into the level, from its board to its result.
void RecordLevel(Driver& driver)
{
    drive::RunLine(driver, "wait LevelStartView 60");
    ReturnToIdleMap(driver);
    driver.RunUntil([] { return !level::Flow::Current(); }, 30, "the start view's flow to end");
    record->Start();
    level::Flow::Start(New<level::NormalLevelFlow>(LevelNumbered(LevelToPlay()), true));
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

struct FrameFigures
{
    double p99Seconds = 0;
    double mostDrawCalls = 0;
    int frames = 0;
};

FrameFigures RunRecording(const std::string& task, int level = 0)
{
    const ScratchFolder folder(ReturningPlayerFolder());
    Files::Write(folder.Path() / "level", std::to_string(level));
    std::istringstream output(RunChild(task, folder.Path() / "data").output);
    FrameFigures figures;
    if (!(output >> figures.p99Seconds >> figures.mostDrawCalls >> figures.frames))
        throw Error(fmt::format("The child {} printed no figures", task));
    return figures;
}

/// Plays every level of the main map, each in a launch of its own, and holds the frames to the busiest: the one whose
/// 99th percentile is the highest. The draw calls are held in every level.
void BusiestLevel(benchmark::State& state)
{
    constexpr std::string_view Frames = "game.busiest_level_frame_p99_over_60hz_frame";
    constexpr std::string_view DrawCalls = "game.level_draw_calls";
    for ([[maybe_unused]] auto round : state)
        MeasureInChildren(state, {Frames, DrawCalls}, [&] {
            FrameFigures busiest;
            double mostDrawCalls = 0;
            const ScratchFolder folder(ReturningPlayerFolder());
            std::istringstream numbers(RunChild("level-numbers", folder.Path() / "data").output);
            for (int number = 0; numbers >> number;)
            {
                const FrameFigures figures = RunRecording("record-level", number);
                fmt::print(stderr, "Level {}: {} frames, 99th percentile {:.3f} ms, at most {} draw calls\n", number,
                           figures.frames, 1000 * figures.p99Seconds, figures.mostDrawCalls);
                mostDrawCalls = std::max(mostDrawCalls, figures.mostDrawCalls);
                if (figures.p99Seconds > busiest.p99Seconds)
                {
                    busiest = figures;
                    state.counters["level"] = number;
                }
            }
            state.counters["p99_ms"] = 1000 * busiest.p99Seconds;
            ExpectAtMost(std::string(Frames), busiest.p99Seconds / Engine::FrameSeconds, 0.1);
            ExpectAtMost(std::string(DrawCalls), mostDrawCalls, 40);
        });
}
BENCHMARK(BusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void IdleMapDrawCalls(benchmark::State& state)
{
    constexpr std::string_view DrawCalls = "game.idle_map_draw_calls";
    for ([[maybe_unused]] auto round : state)
        MeasureInChildren(state, {DrawCalls}, [&] {
            ExpectAtMost(std::string(DrawCalls), RunRecording("record-idle-map").mostDrawCalls, 40);
        });
}
BENCHMARK(IdleMapDrawCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

void MakeRecord()
{
    record = std::make_unique<FrameRecord>();
}

} // namespace

void AddFrameChildTasks()
{
    AddChildTask({.name = "level-numbers", .run = PrintLevelNumbers, .isDrawn = false});
    AddChildTask({.name = "record-level", .run = RecordLevel, .isDrawn = false, .prepare = MakeRecord});
    AddChildTask({.name = "record-idle-map", .run = RecordIdleMap, .isDrawn = false, .prepare = MakeRecord});
}

} // namespace fizzmere::bench
