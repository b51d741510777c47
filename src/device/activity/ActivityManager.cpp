/*
 * Receives activity callbacks from the platform and raises them again as static events for the
 * game. CreateReceiver makes the connections, and until it has run no callback arrives through
 * them. A shared counter of pushes decides whether a resume reaches onResumeEvent; resumes and new
 * intents set it back to zero.
 */
#include "device/activity/ActivityManager.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "foundation/fibers/FiberCtrl.h"
#include "platform/activity/ActivityPlugin.h"
#include "platform/device/Activity.h"

#include <fmt/format.h>

namespace fizzmere::device {
namespace {

// A counter and not a flag, so that pushes can overlap: after two pushes and one pop it is 1, and
// the next resume is still ignored.
int ignoreNextOnResumeEventIfNoNewIntent = 0;

Routine ResetIgnoreNextOnResumeEventIfNoNewIntentFrameDelayed()
{
    co_yield NextFrame;
    // A resume may clear the counter while this waits for the next frame. Push gives 1, the resume
    // gives 0, and without the lower bound the late pop would leave -1 and swallow the next push.
    ignoreNextOnResumeEventIfNoNewIntent = std::max(0, ignoreNextOnResumeEventIfNoNewIntent - 1);
}

} // namespace

void ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent()
{
    ++ignoreNextOnResumeEventIfNoNewIntent;
}

void ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent()
{
    FiberCtrl::Pool().Run(ResetIgnoreNextOnResumeEventIfNoNewIntentFrameDelayed());
}

bool ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent()
{
    return ignoreNextOnResumeEventIfNoNewIntent > 0;
}

void ActivityManager::CreateReceiver()
{
    static bool exists = false;
    // The flag is set in the same step as it is read; a second pass would subscribe everything
    // twice and raise each event twice.
    if (std::exchange(exists, true))
        return;
    platform::Activity::Resumed.Subscribe(OnResume);
    platform::Activity::FocusChanged.Subscribe([](bool focused) { OnWindowFocusChanged(focused ? "1" : "0"); });
    platform::IActivityPlugin& plugin = platform::ActivityPlugin();
    plugin.PermissionsResult.Subscribe(OnRequestPermissionsResult);
    plugin.NewIntent.Subscribe([](const std::string&) { OnNewIntent(); });
    plugin.UrlOpened.Subscribe(OnOpenUrl);
    plugin.MemoryTrimmed.Subscribe(OnTrimMemory);
}

void ActivityManager::OnResume()
{
    if (!IgnoreNextOnResumeEventIfNoNewIntent())
        onResumeEvent.Raise();
    onResumeNeverIgnoredEvent.Raise();
    // Cleared after both events, so a push made by one of their handlers is lost as well.
    ignoreNextOnResumeEventIfNoNewIntent = 0;
}

void ActivityManager::OnOpenUrl(const std::string& url)
{
    onOpenUrlEvent.Raise(url);
}

void ActivityManager::OnNewIntent()
{
    onNewIntentEvent.Raise();
    // With the counter at zero, a resume that follows the new intent does raise onResumeEvent.
    ignoreNextOnResumeEventIfNoNewIntent = 0;
}

void ActivityManager::OnWindowFocusChanged(const std::string& value)
{
    onWindowFocusChangedEvent.Raise(value == "1");
}

void ActivityManager::OnRequestPermissionsResult(const std::string& granted)
{
    // Without listeners the text is not even parsed, so a malformed value throws only when
    // somebody is listening.
    if (!onRequestPermissionsResultEvent.HasSubscribers())
        return;
    const std::optional<bool> parsed = TryParseBool(granted);
    if (!parsed)
        throw Error(ErrorKind::Format, fmt::format("The permission result \"{}\" is no truth value", granted));
    onRequestPermissionsResultEvent.Raise(*parsed);
}

void ActivityManager::OnTrimMemory(const std::string& level)
{
    if (onTrimMemoryEvent.HasSubscribers())
        onTrimMemoryEvent.Raise(ParseNumber<int>(level));
}

} // namespace fizzmere::device
