#include "platform/deep_links/DeepLinkingPlugin.h"
#include "platform/device/Activity.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

namespace fizzmere::drive {

namespace {

/// Frames enough for a return to the foreground and what it reports to reach the game.
constexpr int returnFrames = 3;

/// The player taps a link elsewhere: a new intent reaches the app while it is away, then it comes back.
void Link(Driver& driver, const Arguments& arguments)
{
    platform::Activity::MoveToBackground();
    platform::DeepLinkingPlugin::OpenWith(arguments.Text(0));
    platform::Activity::MoveToForeground();
    driver.RunFrames(returnFrames);
}

constexpr Command commands[] = {
    {"link URL", Link},
};

} // namespace

std::span<const Command> LinkCommands()
{
    return commands;
}

} // namespace fizzmere::drive
