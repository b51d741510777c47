#pragma once

#include "core/object/Event.h"
#include "device/local_notifications/Notification.h"

// The reminders that the device shows while the game is closed.

namespace fizzmere::device::local_notifications {

struct NotificationReceivedEventArgs
{
    /// Rebuilt from what the device gave back.
    Ref<Notification> notification;
    /// True when the player opened the game through the notification, false when it arrived while the game ran.
    bool receivedInBackground = false;
};

/// Keeps the reminders that the device shows while the game is closed, across restarts. They reach the device only
/// while notifications are enabled, and are dropped once their time has passed.
class IScheduler : public virtual Object
{
public:
    Event<const NotificationReceivedEventArgs&> NotificationReceived;

    /// Hands every stored reminder to the device.
    virtual void EnableNotifications() = 0;

    /// Takes every reminder off the device, but keeps them stored.
    virtual void DisableNotifications() = 0;

    /// Replaces a stored reminder with the same id. One without an id, or with a blank one, is ignored.
    virtual void ScheduleNotification(Ref<Notification> notification) = 0;
    virtual void CancelNotification(const std::string& id) = 0;

    /// A group of none cancels exactly the reminders without a group.
    virtual void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) = 0;
    virtual bool AreNotificationsEnabled() = 0;

    /// Whether a reminder with this id is stored and still to come.
    virtual bool Contains(const std::string& id) = 0;
};

} // namespace fizzmere::device::local_notifications
