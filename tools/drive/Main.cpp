/*
 * Runs the game from a script of commands, on a simulated clock and with seeded chance, so that a
 * run can be repeated. The command line's callbacks fill one Options, which Drive then reads.
 * Drive sets the clock, the seeds, the device id, the screen and the log before it starts the
 * game, so that they already hold while the game starts. The script then runs line by line until
 * it ends, a line fails or a quit is requested, and after a run without errors the driver ends
 * before the engine shuts down.
 */
#include "core/Error.h"
#include "core/crypto/RepeatableGuids.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/render/Screen.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StorageError.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/workers/BackgroundOperation.h"
#include "game/Game.h"
#include "platform/device/Device.h"
#include "platform/host/Heap.h"
#include "platform/host/Launch.h"
#include "runtime/logging/Log.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"

#include <fmt/format.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <sstream>

namespace fizzmere::drive {

namespace {

struct Options
{
    std::string script;
    std::uint64_t seed = 1;
    DateTime utc = DateTime::Parse("2026-01-15 12:00:00");
    // Made absolute as the option is read, so that a later change of the working directory does
    // not move it.
    std::optional<std::filesystem::path> endFile;
    bool draw = true;
    /// The least severity of the game's own log that the run prints; none prints nothing of it, as the game does.
    std::optional<runtime::Level> logLevel;
};

/// Prints the game's own log as the engine prints its own, "warning: " or "error: " before each line, from any
/// thread: workers log too.
class PrintedLog : public runtime::ITransport
{
public:
    // Does no filtering of its own: Drive sets the threshold on the log, and whatever is below
    // Error gets "warning: ". The line is composed before the lock, so that threads wait for each
    // other only while one prints.
    void Log(runtime::Level level, std::string_view category, const std::string& message, const Object*) override
    {
        const std::string line =
            fmt::format("{}{}: {}\n", level >= runtime::Level::Error ? "error: " : "warning: ", category, message);
        const std::lock_guard lock(mutex);
        std::fputs(line.c_str(), stderr);
    }

private:
    std::mutex mutex;
};

/// "warning" or "error".
runtime::Level ParseLogLevel(const std::string& text)
{
    if (text == "warning")
        return runtime::Level::Warning;
    if (text == "error")
        return runtime::Level::Error;
    throw Error(fmt::format("There is no log level \"{}\": warning or error", text));
}

/// What --utc reads, to the tick, so that a later run can start where this one ended.
constexpr std::string_view endFormat = "yyyy-MM-dd HH:mm:ss.fffffff";

std::string ViewsOnScreen()
{
    std::string names;
    for (const Weak<SceneObject>& view : FindActive("UIView"))
        names += (names.empty() ? "" : ", ") + view->Name();
    return names.empty() ? "none" : names;
}

void RunScript(Driver& driver, std::istream& script, const std::string& scriptName)
{
    std::string line;
    // The quit is checked before the read, so that after it no further line is awaited from
    // standard input. Blank lines count too, which keeps the number true to the script.
    for (int number = 1; !Engine::IsQuitRequested() && std::getline(script, line); ++number)
    {
        try
        {
            RunLine(driver, line);
            // Inside the try, so that an error thrown here is also reported with the line that has
            // just run.
            ThrowEscapedErrors();
        }
        catch (const std::exception& error)
        {
            throw Error(fmt::format("{}:{}: {}\n  {}\n  Views on screen: {}", scriptName, number, line, error.what(),
                                    ViewsOnScreen()));
        }
    }
}

/// A later run on the same data folder must not hand out the purchase and session ids of an earlier one.
void SeedGuids(std::uint64_t seed)
{
    constexpr std::string_view key = "DriverRunCount";
    // A stored count of 2 makes this run 3, and with seed 1 the guids are then made from "1/3".
    const int run = KeyValueStore::GetInt(key) + 1;
    KeyValueStore::SetInt(key, run);
    try
    {
        KeyValueStore::Flush();
    }
    catch (const StorageError& error)
    {
        // A store that cannot be written must not keep the game from starting; the game says so at each write.
        EngineLog::Warning(error.Message());
    }
    MakeGuidsRepeatable(fmt::format("{}/{}", seed, run));
}

int Drive(const Options& options, const platform::LaunchOptions& launch)
{
    const bool isPiped = options.script == "-";
    // A script file is read whole before anything is set up, while standard input is read as the
    // game runs.
    std::istringstream file(isPiped ? "" : Files::ReadText(options.script));

    Clock::Simulate(options.utc);
    Random::Seed(options.seed);
    SeedGuids(options.seed);
    // The seed as 32 hexadecimal digits: 255 gives thirty zeros and "ff".
    platform::Device::SuggestId(fmt::format("{:032x}", options.seed));
    BackgroundOperation::SetLockstep(BackgroundOperation::usualPatience);
    const Vector2Int size = launch.size.value_or(Vector2Int(540, 960));
    Screen::Resize(size.x, size.y);

    if (options.logLevel)
    {
        runtime::Log::Shared().SetLogLevel(*options.logLevel);
        runtime::Log::Shared().AddTransport(New<PrintedLog>());
    }
    Driver driver(options.draw, !launch.mute);
    // The path is copied into the callback, but the clock is read only when the callback runs.
    if (options.endFile)
        driver.AtEnd([file = *options.endFile] { Files::Write(file, Clock::UtcNow().ToString(endFormat) + "\n"); });
    game::StartGame();
    RunScript(driver, isPiped ? std::cin : file, options.script);
    driver.End();
    Engine::Shutdown();
    // Errors from the end or the shutdown belong to no script line, so they are thrown here
    // without one, before an exit code is returned.
    ThrowEscapedErrors();
    return Engine::ExitCode();
}

// The callbacks keep a reference to the options, which must therefore outlive the program
// returned.
platform::Program DriverProgram(Options& options)
{
    const auto seed = [&](const std::string& text) {
        // Cast through a signed type, so that a negative seed wraps: -1 becomes
        // 18446744073709551615.
        options.seed = static_cast<std::int64_t>(Arguments{{text}}.Number(0));
    };
    return {
        "fizzmere-drive",
        "Plays Fizzmere from a script, on a simulated clock and without a display. Points are pixels from the\n"
        "bottom left. A NAME is that of an active object or of a component's class; A/B is a B below an A.\n\n"
        "Commands:\n" +
            ListCommands(),
        {
            {"script", "FILE", "One command a line; - reads standard input",
             [&](const std::string& text) { options.script = text; }},
            {"--seed", "N", "Seeds all chance", seed},
            {"--utc", "TIME", "When the run starts, such as \"2026-01-15 12:00:00\"",
             [&](const std::string& text) { options.utc = DateTime::Parse(text); }},
            {"--end-utc", "FILE", "Writes the time at which the run ends, a kill included, for a later --utc",
             [&](const std::string& text) { options.endFile = std::filesystem::absolute(text); }},
            {"--no-draw", "", "Do without a graphics driver, and without screenshots",
             [&](const std::string&) { options.draw = false; }},
            {"--log", "LEVEL",
             "Prints the game's own log from \"warning\" or \"error\" up; its errors begin \"error: \"",
             [&](const std::string& text) { options.logLevel = ParseLogLevel(text); }},
        },
        [&](const platform::LaunchOptions& launch) { return Drive(options, launch); },
    };
}

} // namespace

} // namespace fizzmere::drive

int main(int argc, char** argv)
{
    fizzmere::platform::KeepFreedLargeBlocksOutOfTheHeap();
    fizzmere::drive::Options options;
    return fizzmere::platform::Launch(fizzmere::drive::DriverProgram(options), argc, argv);
}
