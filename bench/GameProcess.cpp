#include "bench/GameProcess.h"

#include "app/Window.h"
#include "core/Error.h"
#include "core/OrderedMap.h"
#include "engine/Engine.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/workers/BackgroundOperation.h"
#include "game/Game.h"
#include "platform/host/Launch.h"
#include "tools/drive/Driver.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace fizzmere::bench {

namespace {

const Vector2Int ScreenSize{540, 960};
constexpr int EmptyFrames = 60;

/// Whether the child shows its frames, and whether the latest reached the screen.
bool isShowing = false;
bool isLatestShown = false;

OrderedMap<std::string, ChildTask>& Tasks()
{
    static OrderedMap<std::string, ChildTask> tasks;
    return tasks;
}

std::filesystem::path ThisProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

/// The same start as the driver's: a simulated clock, seeded chance, and background work in step with the frames.
void PrepareRepeatableRun()
{
    Clock::Simulate(DateTime::Parse(ChildrenStartUtc));
    Random::Seed(1);
    BackgroundOperation::SetLockstep(BackgroundOperation::usualPatience);
}

int RunTask(const ChildTask& task)
{
    if (task.prepare)
        task.prepare();
    PrepareRepeatableRun();
    std::optional<app::Window> window;
    int frame = 0;
    if (task.isDrawn)
    {
        window.emplace(ScreenSize);
        isShowing = true;
        Engine::AddFrameStep(FramePhase::End, [&window, &frame, &task] {
            isLatestShown = ++frame % task.shownEvery == 0 && window->IsOpen();
            isLatestShown ? window->Show() : window->SkipFrame();
        });
    }

    drive::Driver driver(false);
    if (task.isEmpty)
    {
        if (window)
            window->WaitUntilOpen();
        driver.RunFrames(EmptyFrames);
    }
    else
    {
        game::StartGame();
        task.run(driver);
    }
    std::fflush(stdout);
    Engine::Shutdown();
    drive::ThrowEscapedErrors();
    return Engine::ExitCode();
}

/// A screen of its own for the children's windows, so that showing a frame waits for the driver as on a desktop. An
/// offscreen window would let unshown frames pile up in a software driver.
class VirtualScreen
{
public:
    VirtualScreen()
    {
        std::array<int, 2> pipeEnds{};
        if (pipe(pipeEnds.data()) != 0)
            throw Error(ErrorKind::Io, "Cannot make a pipe");
        const std::string descriptor = std::to_string(pipeEnds[1]);
        std::array<const char*, 6> arguments{"Xvfb", "-displayfd", descriptor.c_str(), "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        // Not the benchmarks' output either, which a server left behind by a crash would keep open.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int failure =
            posix_spawnp(&server, "Xvfb", &actions, nullptr, const_cast<char**>(arguments.data()), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        const std::string number = failure == 0 ? ReadLine(pipeEnds[0]) : "";
        close(pipeEnds[0]);
        if (number.empty())
            throw Error(ErrorKind::Io, "Cannot start Xvfb for the children's windows");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualScreen()
    {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }

    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

private:
    static std::string ReadLine(int file)
    {
        std::string line;
        for (char letter = 0; read(file, &letter, 1) == 1 && letter != '\n';)
            line += letter;
        return line;
    }

    pid_t server = -1;
};

/// The last line that a child prints: the peak of its own resident set, in kilobytes.
constexpr std::string_view PeakLine = "peak-resident-kilobytes";

/// The peak of the resident set of this program's memory. The system's count for a child that has ended holds more:
/// a child shares its parent's memory until it runs this program, and the parent's resident set counts as the child's
/// up to then, so a parent that has grown would hide a child's smaller peak.
long OwnPeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(line.find_first_not_of(" \t", 6)));
    throw Error(ErrorKind::Io, "Cannot read the peak of the resident set");
}

/// Takes the peak line off what the child printed, and gives the peak in megabytes.
double TakePeakMegabytes(const std::string& name, std::string& output)
{
    const std::size_t line = output.rfind(fmt::format("\n{} ", PeakLine));
    if (line == std::string::npos)
        throw Error(fmt::format("The child {} printed no peak of its memory; it printed:\n{}", name, output));
    const double kilobytes = std::stod(output.substr(line + PeakLine.size() + 2));
    output.erase(line);
    constexpr double KilobytesPerMegabyte = 1024;
    return kilobytes / KilobytesPerMegabyte;
}

std::string ReadAll(int file)
{
    std::string text;
    std::array<char, 4096> buffer{};
    for (ssize_t count; (count = read(file, buffer.data(), buffer.size())) != 0;)
    {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw Error(ErrorKind::Io, "Cannot read what a child printed");
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return text;
}

} // namespace

bool LatestFrameWasShown()
{
    return !isShowing || isLatestShown;
}

void RunUntilTheWindowShowsTheGame(drive::Driver& driver)
{
    driver.RunUntil(LatestFrameWasShown, 3600, "the window to show the game");
}

void AddChildTask(ChildTask task)
{
    std::string name = task.name;
    Tasks()[std::move(name)] = std::move(task);
}

int RunChildTask(int argc, char** argv)
{
    const std::string name = argc > 0 ? argv[0] : "";
    const auto found = Tasks().find(name);
    if (found == Tasks().end())
    {
        fmt::print(stderr, "There is no child task \"{}\"\n", name);
        return EXIT_FAILURE;
    }
    const ChildTask task = found->second;
    const int code = platform::Launch({"fizzmere_bench --child " + name,
                                       "One measured run of the game.",
                                       {},
                                       [&task](const platform::LaunchOptions&) { return RunTask(task); }},
                                      argc, argv);
    fmt::print("\n{} {}\n", PeakLine, OwnPeakKilobytes());
    std::fflush(stdout);
    return code;
}

ChildResult RunChild(const std::string& name, const std::filesystem::path& dataFolder)
{
    static const VirtualScreen screen;
    const std::string program = ThisProgram();
    const std::string folder = dataFolder.string();
    std::array<const char*, 6> arguments{program.c_str(), "--child",      name.c_str(),
                                         "--data-dir",    folder.c_str(), nullptr};

    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0)
        throw Error(ErrorKind::Io, "Cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = -1;
    const int failure =
        posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char**>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failure != 0)
    {
        close(pipeEnds[0]);
        throw Error(ErrorKind::Io, fmt::format("Cannot start the child {}", name));
    }

    ChildResult result{.output = ReadAll(pipeEnds[0])};
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw Error(ErrorKind::Io, fmt::format("Cannot wait for the child {}", name));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error(fmt::format("The child {} failed with status {}; it printed:\n{}", name, status, result.output));

    result.peakMegabytes = TakePeakMegabytes(name, result.output);
    return result;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fizzmere-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw Error(ErrorKind::Io, "Cannot make a scratch folder");
    path = pattern;
}

ScratchFolder::ScratchFolder(const std::filesystem::path& original) : ScratchFolder()
{
    std::filesystem::copy(original, path, std::filesystem::copy_options::recursive);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

const std::filesystem::path& ReturningPlayerFolder()
{
    static const ScratchFolder folder;
    static bool isMade = false;
    if (!std::exchange(isMade, true))
    {
        RunChild("story", folder.Path() / "data");
        // A returning player has seen the game drawn before, whose driver gave back the programs that it linked.
        const ScratchFolder drawn(folder.Path());
        RunChild("drawn-boot-to-idle-map", drawn.Path() / "data");
        const std::filesystem::path programs = std::filesystem::path("data") / "cache" / "programs";
        if (std::filesystem::exists(drawn.Path() / programs))
            std::filesystem::copy(drawn.Path() / programs, folder.Path() / programs,
                                  std::filesystem::copy_options::recursive);
    }
    return folder.Path();
}

double SharedClockSeconds()
{
    // Linux's steady clock is CLOCK_MONOTONIC, which counts from the machine's start.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    constexpr double BytesPerMegabyte = 1024.0 * 1024.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / BytesPerMegabyte;
}

} // namespace fizzmere::bench
