#include "app/DesktopNotifications.h"

#include "platform/notifications/NotificationDisplay.h"

#include <libnotify/notify.h>

#include <future>
#include <optional>

namespace fizzmere::app {

namespace {

/// The summary is plain text to the service; the body may be read as markup, so it is escaped.
bool ShowOnTheDesktop(const platform::ShownNotification& notification)
{
    gchar* body = g_markup_escape_text(notification.text.c_str(), static_cast<gssize>(notification.text.size()));
    NotifyNotification* shown = notify_notification_new(notification.title.c_str(), body, nullptr);
    g_free(body);
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (error)
        g_error_free(error);
    g_object_unref(shown);
    return ok;
}

/// Whether a notification service answers on the desktop's session bus.
bool DesktopShowsNotifications()
{
    gchar* name = nullptr;
    gchar* vendor = nullptr;
    gchar* version = nullptr;
    gchar* protocolVersion = nullptr;
    const bool answers = notify_get_server_info(&name, &vendor, &version, &protocolVersion);
    for (gchar* text : {name, vendor, version, protocolVersion})
        g_free(text);
    return answers;
}

/// Whether a service answered; asked once, on a thread of its own, since looking for the session bus may start a
/// program that looks for it, and the game's boot goes on meanwhile. The presenter is used on the main thread only.
std::future<bool> serviceAsked;
std::optional<bool> isServiceFound;

bool IsServiceFound()
{
    if (!isServiceFound)
        isServiceFound = serviceAsked.get();
    return *isServiceFound;
}

} // namespace

/// The service is asked for once, as the window opens: without one, every notification that fell due would look for
/// the session bus again, and the first would load its libraries in the middle of play. Notifications then go to the
/// log. One that falls due before the answer has come waits for it.
void StartDesktopNotifications()
{
    isServiceFound.reset();
    serviceAsked = std::async(std::launch::async, [] {
        if (!notify_init("Fizzmere"))
            return false;
        if (DesktopShowsNotifications())
            return true;
        notify_uninit();
        return false;
    });
    platform::NotificationDisplay::SetPresenter([](const platform::ShownNotification& notification) {
        return IsServiceFound() && ShowOnTheDesktop(notification);
    });
}

void StopDesktopNotifications()
{
    platform::NotificationDisplay::SetPresenter(nullptr);
    if (serviceAsked.valid())
        serviceAsked.wait();
    if (notify_is_initted())
        notify_uninit();
}

} // namespace fizzmere::app
