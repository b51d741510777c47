#include "device/activity/ActivityManager.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "foundation/fibers/FiberCtrl.h"
#include "platform/activity/ActivityPlugin.h"
#include "platform/device/Activity.h"

#include <fmt/format.h>

namespace fizzmere::device {
namespace {

int pendingIgnores = 0;

Routine ResetIgnoreNextOnResumeEventIfNoNewIntentFrameDelayed()
{
    co_yield NextFrame;
    pendingIgnores = std::max(0, pendingIgnores - 1);
}

} // namespace

void ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent()
{
    ++pendingIgnores;
}

void ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent()
{
    FiberCtrl::Pool().Run(ResetIgnoreNextOnResumeEventIfNoNewIntentFrameDelayed());
}

bool ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent()
{
    return pendingIgnores > 0;
}

void ActivityManager::CreateReceiver()
{
    static bool exists = false;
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
        OnResumeEvent.Raise();
    OnResumeNeverIgnoredEvent.Raise();
    pendingIgnores = 0;
}

void ActivityManager::OnOpenUrl(const std::string& url)
{
    OnOpenUrlEvent.Raise(url);
}

void ActivityManager::OnNewIntent()
{
    OnNewIntentEvent.Raise();
    pendingIgnores = 0;
}

void ActivityManager::OnWindowFocusChanged(const std::string& value)
{
    OnWindowFocusChangedEvent.Raise(value == "1");
}

void ActivityManager::OnRequestPermissionsResult(const std::string& granted)
{
    if (!OnRequestPermissionsResultEvent.HasSubscribers())
        return;
    const std::optional<bool> parsed = TryParseBool(granted);
    if (!parsed)
        throw Error(ErrorKind::Format, fmt::format("The permission result \"{}\" is no truth value", granted));
    OnRequestPermissionsResultEvent.Raise(*parsed);
}

void ActivityManager::OnTrimMemory(const std::string& level)
{
    if (OnTrimMemoryEvent.HasSubscribers())
        OnTrimMemoryEvent.Raise(ParseNumber<int>(level));
}

} // namespace fizzmere::device
