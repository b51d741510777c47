/*
 * Maps a notification's fields to JSON keys, so that reminders can be written to storage and read
 * back after a restart.
 */
#include "device/local_notifications/Notification.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::device::local_notifications {

void Notification::Describe(TypeBuilder<Notification>& type)
{
    // All nine data members are listed. A new member needs an entry here too, or its value will be
    // missing from the JSON.
    type.Name("VelmoraModules.LocalNotifications.Notification")
        .Json("utcWhen", &Notification::utcWhen)
        .Json("title", &Notification::title)
        .Json("subtitle", &Notification::subtitle)
        .Json("body", &Notification::body)
        .Json("isImportant", &Notification::isImportant)
        .Json("badgeCount", &Notification::badgeCount)
        .Json("id", &Notification::id)
        .Json("customData", &Notification::customData)
        .Json("groupId", &Notification::groupId);
}

} // namespace fizzmere::device::local_notifications
