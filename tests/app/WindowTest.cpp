#include "core/text/Text.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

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

TEST(Game, QuitsCleanlyWhenItsWindowIsClosed)
{
    ChildProcess screen(std::vector<std::string>{"sh", "-c", "exec Xvfb -displayfd 1 -noreset 2>/dev/null"});
    ASSERT_TRUE(Eventually([&] { return screen.Output().ends_with('\n'); }));
    setenv("DISPLAY", (":" + Trim(screen.Output())).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    ChildProcess game(std::vector<std::string>{BuiltProgram("fizzmere"), "--size", "270x480"});
    const ProgramResult found =
        RunProgram({"timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Fizzmere$"});
    ASSERT_EQ(found.exitCode, 0) << game.Output();
    AskToClose(std::stoul(found.output));

    EXPECT_EQ(game.Wait(), 0) << game.Output();
    EXPECT_THAT(game.Output(), testing::Not(testing::HasSubstr("unhandled")));

    screen.Kill(SIGTERM);
    screen.Wait();
}

} // namespace
} // namespace fizzmere
