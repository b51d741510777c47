#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "engine/render/Screen.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "platform/device/Activity.h"
#include "platform/host/Launch.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"

#include <fmt/format.h>

#include <csignal>

namespace fizzmere::drive {

namespace {

constexpr double DefaultPatience = 30;

// An object that is already active ends the wait without a frame. The seconds are counted in
// simulated frames, and the default applies when the script gives none.
void Wait(Driver& driver, const Arguments& arguments)
{
    const std::string& name = arguments.Text(0);
    driver.RunUntil([&] { return !FindActive(name).empty(); }, arguments.Number(1, DefaultPatience), name);
}

void Resize(Driver& driver, const Arguments& arguments)
{
    // The two words are joined into the form the parser takes: "resize 800 600" gives "800x600".
    const Vector2Int size = platform::ParseScreenSize(arguments.Text(0) + "x" + arguments.Text(1));
    Screen::Resize(size.x, size.y);
    driver.RunFrames();
}

/// The stand-in backend names its clock in this setting; another backend has no clock to move.
std::optional<std::string> StandInClock()
{
    const std::optional<std::string> url = Settings::Find("STAND_IN_CLOCK_URL");
    return url && !url->empty() ? url : std::nullopt;
}

void SkipOnStandIn(const std::string& url, double seconds)
{
    // Skipping 90 seconds posts {"seconds":90}. An answer that is not a success fails the script.
    HttpRequest request =
        HttpRequest::Post(url, fmt::format(R"({{"seconds":{}}})", seconds), {{"Content-Type", "application/json"}});
    request.timeout = std::chrono::seconds(10);
    const HttpResponse response = Http::Fetch(std::move(request));
    if (!response.Succeeded())
        throw Error(fmt::format("The stand-in backend did not move its clock: {}", response.error));
}

/// The device's clock, and the stand-in backend's when the game runs against it.
void Skip(Driver&, const Arguments& arguments)
{
    Time::Skip(arguments.Number(0));
    if (const std::optional<std::string> url = StandInClock())
        SkipOnStandIn(*url, arguments.Number(0));
}

// Moves the backend's clock alone, so the device falls behind it by that many seconds. Unlike
// Skip, it fails when there is no such clock.
void SkipOnBackend(Driver&, const Arguments& arguments)
{
    const std::optional<std::string> url = StandInClock();
    if (!url)
        throw Error("The game does not run against the stand-in backend");
    SkipOnStandIn(*url, arguments.Number(0));
}

void Kill(Driver& driver, const Arguments&)
{
    // SIGKILL ends the process with no destructors run and no buffers written, so the end action
    // and the flush of the printed output must come before it.
    driver.End();
    std::fflush(stdout);
    std::raise(SIGKILL);
}

// The two "tap" entries differ in their number of words: one is the name of an object, two are a
// point in pixels. A fraction given to "frames" is cut off, so 2.9 runs 2 frames.
constexpr Command commands[] = {
    {"frames N", [](Driver& driver, const Arguments& words) { driver.RunFrames(static_cast<int>(words.Number(0))); }},
    {"skip SECONDS", Skip},
    {"backend-skip SECONDS", SkipOnBackend},
    {"wait NAME [SECONDS]", Wait},
    {"tap NAME", [](Driver& driver, const Arguments& words) { driver.Tap(TapPointOf(words.Text(0))); }},
    {"tap X Y", [](Driver& driver, const Arguments& words) { driver.Tap(words.Point(0)); }},
    {"drag X1 Y1 X2 Y2", [](Driver& driver, const Arguments& words) { driver.Drag(words.Point(0), words.Point(2)); }},
    {"back", [](Driver& driver, const Arguments&) { driver.PressBack(); }},
    {"background", [](Driver&, const Arguments&) { platform::Activity::MoveToBackground(); }},
    {"foreground", [](Driver&, const Arguments&) { platform::Activity::MoveToForeground(); }},
    {"resize W H", Resize},
    {"screenshot FILE.png", [](Driver& driver, const Arguments& words) { driver.SaveScreenshot(words.Text(0)); }},
    {"record-sound", [](Driver& driver, const Arguments&) { driver.StartSoundRecording(); }},
    {"save-sound FILE.wav", [](Driver& driver, const Arguments& words) { driver.SaveSoundRecording(words.Text(0)); }},
    {"tree", [](Driver&, const Arguments&) { fmt::print("{}", SceneOutline()); }},
    {"quit", [](Driver&, const Arguments&) { Engine::Quit(); }},
    {"kill", Kill},
};

} // namespace

std::span<const Command> EngineCommands()
{
    return commands;
}

} // namespace fizzmere::drive
