/*
 * Runs the built programs as child processes and judges them by exit code, output and the files
 * they leave. Drive feeds a script to the driver on its standard input, while the game itself runs
 * either without a display or inside a virtual X server. The backend tests start long-lived
 * children, wait until the settings they print have appeared, and then talk to them through those
 * settings. Such a child is ended with SIGTERM and must exit with 0.
 */
#include "engine/render/Image.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <regex>
#include <thread>

namespace fizzmere {
namespace {

using testing::HasSubstr;

// The options are taken by value because the program and "-" are put in front of them. Passing
// options replaces the default, so a caller that needs pictures gets drawing simply by leaving out
// --no-draw.
ProgramResult Drive(const std::string& script, std::vector<std::string> options = {"--no-draw"})
{
    options.insert(options.begin(), {BuiltProgram("fizzmere-drive"), "-"});
    return RunProgram(options, script);
}

TEST(Game, RefusesToStartWithOneClearLine)
{
    // A plain file in the place of a folder makes the path below it impossible to create.
    Files::Write(ScratchPath("file"), "");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--nonsense"}, "--nonsense"},
        {{"--size", "big"}, "no size"},
        {{"--settings", "missing.json"}, "missing.json"},
        {{"--data-dir", ScratchPath("file") / "below"}, "below"},
        {{}, "Cannot open a window"},
    };
    for (auto [command, message] : cases)
    {
        // The last case has no bad option and must fail at the window itself, so every way to a
        // display is cut off. Unsetting WAYLAND_DISPLAY alone is not enough: a Wayland client then
        // tries the default socket in XDG_RUNTIME_DIR, which therefore points nowhere.
        command.insert(command.begin(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                         "XDG_RUNTIME_DIR=/nonexistent", BuiltProgram("fizzmere")});
        const ProgramResult result = RunProgram(command);
        EXPECT_NE(result.exitCode, 0) << message;
        EXPECT_THAT(result.output, HasSubstr(message));
        // One newline in the whole output means that no second message or stack of errors comes
        // with the refusal.
        EXPECT_EQ(std::ranges::count(result.output, '\n'), 1) << result.output;
    }
}

TEST(Game, OpensAWindowKeepsItsFolderToItselfAndQuitsCleanly)
{
    // After bash -c, the argument behind the script becomes $0, here the path of the game. The
    // search gives up after 600 tries, at least 60 seconds, with exit code 10. Code 11 means that
    // a second copy started although the first still held the folder. The last command is wait, so
    // the script ends with the game's own exit code; a game that SIGTERM simply killed would give
    // 128 + 15 = 143.
    const std::string session = R"(
        unset SDL_VIDEODRIVER
        "$0" --mute --size 270x480 & game=$!
        # A search that meets a window on its way out fails, so it is asked again.
        for try in $(seq 600); do
            window=$(xdotool search --onlyvisible --name '^Fizzmere$' 2>/dev/null) && [ -n "$window" ] && break
            window=; sleep 0.1
        done
        [ -n "$window" ] || exit 10
        "$0" --mute && exit 11
        xdotool mousemove --window "$window" 135 240 click 1 windowsize "$window" 480 270 sleep 1
        kill -TERM $game
        wait $game)";
    const ProgramResult result =
        RunProgram({"xvfb-run", "--auto-servernum", "bash", "-c", session, BuiltProgram("fizzmere")});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Another copy of the game"));
    EXPECT_THAT(result.output, testing::Not(HasSubstr("unhandled")));
}

TEST(Driver, NamesTheLineThatFailed)
{
    // The first message shows the form of a position: "-" is the script from standard input and 2
    // is the line that holds jump.
    const std::pair<std::string, std::string> cases[] = {
        {"frames 1\njump", "-:2: jump"},
        {"wait Nothing 0.1", "in vain for Nothing"},
        {"tap Nothing", "No Nothing is on the screen"},
        {"frames many", "is no number"},
    };
    for (const auto& [script, message] : cases)
    {
        const ProgramResult result = Drive(script);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.output, testing::AllOf(HasSubstr(message), HasSubstr("Views on screen")));
    }
    // A death by signal is reported as a shell does it, so SIGKILL gives 128 + 9 = 137.
    EXPECT_EQ(Drive("kill").exitCode, 128 + SIGKILL);
}

TEST(Driver, TheSameScriptSeedAndTimeGiveTheSameRun)
{
    // Each run gets a data folder of its own, so the second cannot start from what the first has
    // saved.
    const auto play = [](const std::string& name) {
        const std::string picture = ScratchPath(name + ".png");
        const ProgramResult result = Drive("frames 150\nresize 200 300\ntree\nscreenshot " + picture,
                                           {"--seed", "7", "--data-dir", ScratchPath(name)});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return std::pair(result.output, Files::ReadBytes(picture));
    };
    const auto first = play("first");
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing the bytes of both
    // pictures.
    EXPECT_TRUE(first == play("second"));
    // Two empty outputs would be equal too, so the tree must hold a known name and the picture
    // must have the height that the script asked for.
    EXPECT_THAT(first.first, HasSubstr("FiberCtrl"));
    EXPECT_EQ(Image::Decode(std::as_bytes(std::span(first.second))).value().Height(), 300);
}

/// A setting that a started backend prints, once it has said so.
std::string SettingOf(const ChildProcess& backend, const std::string& pattern)
{
    const std::regex line(pattern);
    std::smatch match;
    // The match holds iterators into this string, so the string has to outlive the lambda and must
    // stay unchanged after the search that succeeds.
    std::string output;
    const bool started = Eventually([&] {
        output = backend.Output();
        return std::regex_search(output, match, line);
    });
    // ADD_FAILURE does not end the test. The caller receives an empty string and has to check for
    // it before using the setting.
    if (!started)
        ADD_FAILURE() << "The backend did not start: " << output;
    return started ? match[1].str() : std::string();
}

/// The authority file that a started backend names.
std::filesystem::path AuthorityOf(const ChildProcess& backend)
{
    return SettingOf(backend, "export FIZZMERE_CERTIFICATE_AUTHORITY='([^']+)'");
}

// Scenarios start backends side by side, each with an authority of its own: one must not replace the other's, which
// the games against that other still trust, nor leave its own behind once it is stopped.
TEST(StandInBackend, KeepsItsAuthorityToItselfBesideAnother)
{
    ChildProcess first({BuiltProgram("fizzmere-backend")});
    const std::filesystem::path firstAuthority = AuthorityOf(first);
    ASSERT_FALSE(firstAuthority.empty());
    // Read before the second backend starts, so that a later change to the first file shows.
    const std::string trusted = Files::ReadText(firstAuthority);

    ChildProcess second({BuiltProgram("fizzmere-backend")});
    const std::filesystem::path secondAuthority = AuthorityOf(second);
    ASSERT_FALSE(secondAuthority.empty());
    EXPECT_NE(firstAuthority, secondAuthority);
    EXPECT_NE(Files::ReadText(secondAuthority), trusted);
    EXPECT_EQ(Files::ReadText(firstAuthority), trusted);

    for (ChildProcess* backend : {&first, &second})
    {
        backend->Kill(SIGTERM);
        EXPECT_EQ(backend->Wait(), 0) << backend->Output();
    }
    EXPECT_FALSE(std::filesystem::exists(firstAuthority.parent_path()));
    EXPECT_FALSE(std::filesystem::exists(secondAuthority.parent_path()));
}

// A script that holds the backend's clock decides alone when its features end, however slowly it runs.
TEST(StandInBackend, AHeldClockMovesOnlyWhenSkipped)
{
    ChildProcess backend({BuiltProgram("fizzmere-backend"), "--utc", "2026-01-15 12:00:00", "--hold-clock"});
    const std::filesystem::path authority = AuthorityOf(backend);
    const std::string clock = SettingOf(backend, "export FIZZMERE_STAND_IN_CLOCK_URL=(\\S+)");
    // Stops here if either setting is missing, as curl would have no certificate or no address to
    // work with.
    ASSERT_FALSE(authority.empty() || clock.empty());
    const auto skip = [&](int seconds) {
        const ProgramResult result = RunProgram({"curl", "--silent", "--show-error", "--cacert", authority, "--data",
                                                 fmt::format(R"({{"seconds": {}}})", seconds), clock});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return result.output;
    };
    // 2026-01-15 12:00:00 UTC in Unix seconds, the time given to --utc.
    constexpr std::int64_t start = 1768478400;
    // Longer than one second, so a clock that ran on would show at least start + 1. Skipping 0
    // seconds then reads the time without moving it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(skip(0), fmt::format(R"({{"time":{}}})", start));
    EXPECT_EQ(skip(300), fmt::format(R"({{"time":{}}})", start + 300));
    backend.Kill(SIGTERM);
    EXPECT_EQ(backend.Wait(), 0) << backend.Output();
}

} // namespace
} // namespace fizzmere
