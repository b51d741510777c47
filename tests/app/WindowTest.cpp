#include "core/text/Text.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <thread>

// Last, because its macros collide with everyday names.
#include <X11/Xlib.h>

namespace fizzmere {
namespace {

/// Does what a window manager does for a click on the close button.
void AskToClose(Window window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent event{.xclient = {.type = ClientMessage,
                             .window = window,
                             .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                             .format = 32}};
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

/// The id of the game's visible window, once it has one. A search that meets a window that is just going away (the
/// graphics driver opens and closes one while it starts) fails with an X error, so the search is asked again.
std::optional<Window> FindGameWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const ProgramResult found =
            RunProgram({"sh", "-c", "exec xdotool search --onlyvisible --name '^Fizzmere$' 2>/dev/null"});
        const std::string id = Trim(found.output);
        if (found.exitCode == 0 && !id.empty() && std::ranges::all_of(id, [](char c) { return std::isdigit(c); }))
            return std::stoul(id);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

TEST(Game, QuitsCleanlyWhenItsWindowIsClosed)
{
    ChildProcess screen(std::vector<std::string>{"sh", "-c", "exec Xvfb -displayfd 1 -noreset 2>/dev/null"});
    ASSERT_TRUE(Eventually([&] { return screen.Output().ends_with('\n'); }));
    setenv("DISPLAY", (":" + Trim(screen.Output())).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    ChildProcess game(std::vector<std::string>{BuiltProgram("fizzmere"), "--size", "270x480"});
    const std::optional<Window> window = FindGameWindow();
    ASSERT_TRUE(window) << game.Output();
    AskToClose(*window);

    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_THAT(game.Output(), testing::Not(testing::HasSubstr("unhandled")));

    screen.Kill(SIGTERM);
    screen.Wait();
}

} // namespace
} // namespace fizzmere
