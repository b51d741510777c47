#include "app/DesktopNotifications.h"

#include "platform/notifications/NotificationDisplay.h"

#include <libnotify/notify.h>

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

} // namespace

void StartDesktopNotifications()
{
    if (notify_init("Fizzmere"))
        platform::NotificationDisplay::SetPresenter(ShowOnTheDesktop);
}

void StopDesktopNotifications()
{
    platform::NotificationDisplay::SetPresenter(nullptr);
    if (notify_is_initted())
        notify_uninit();
}

} // namespace fizzmere::app
