#include "engine/Engine.h"
#include "engine/render/Screen.h"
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

void Wait(Driver& driver, const Arguments& arguments)
{
    const std::string& name = arguments.Text(0);
    driver.RunUntil([&] { return !FindActive(name).empty(); }, arguments.Number(1, DefaultPatience), name);
}

void Resize(Driver& driver, const Arguments& arguments)
{
    const Vector2Int size = platform::ParseScreenSize(arguments.Text(0) + "x" + arguments.Text(1));
    Screen::Resize(size.x, size.y);
    driver.RunFrames();
}

void Kill(Driver&, const Arguments&)
{
    std::fflush(stdout);
    std::raise(SIGKILL);
}

constexpr Command commands[] = {
    {"frames N", [](Driver& driver, const Arguments& words) { driver.RunFrames(static_cast<int>(words.Number(0))); }},
    {"skip SECONDS", [](Driver&, const Arguments& words) { Time::Skip(words.Number(0)); }},
    {"wait NAME [SECONDS]", Wait},
    {"tap NAME", [](Driver& driver, const Arguments& words) { driver.Tap(TapPointOf(words.Text(0))); }},
    {"tap X Y", [](Driver& driver, const Arguments& words) { driver.Tap(words.Point(0)); }},
    {"drag X1 Y1 X2 Y2", [](Driver& driver, const Arguments& words) { driver.Drag(words.Point(0), words.Point(2)); }},
    {"back", [](Driver& driver, const Arguments&) { driver.PressBack(); }},
    {"background", [](Driver&, const Arguments&) { platform::Activity::MoveToBackground(); }},
    {"foreground", [](Driver&, const Arguments&) { platform::Activity::MoveToForeground(); }},
    {"resize W H", Resize},
    {"screenshot FILE.png", [](Driver& driver, const Arguments& words) { driver.SaveScreenshot(words.Text(0)); }},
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
