#pragma once

#include "analytics/client/BasicEvent.h"
#include "device/local_notifications/IScheduler.h"

// Reports the reminders that were scheduled, arrived or opened the game to analytics.

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::device::local_notifications {

/// What every event of a local notification tells.
struct LocalNotificationEvent : analytics::BasicEvent
{
    analytics::RequiredParam<std::string> notificationId;
    /// Only for a notification whose custom data names where it came from.
    analytics::OptionalParam<std::string> notificationOrigin;
};

/// The player entered the game through a notification.
struct LocalNotificationClickedEvent : LocalNotificationEvent
{
    analytics::OptionalParam<std::string> title;
    analytics::OptionalParam<std::string> subtitle;
    analytics::OptionalParam<std::string> body;
};

/// A notification arrived while the game ran.
struct LocalNotificationReceivedEvent : LocalNotificationEvent
{
    analytics::OptionalParam<std::string> title;
    analytics::OptionalParam<std::string> subtitle;
    analytics::OptionalParam<std::string> body;
};

/// A notification was taken into the schedule.
struct ScheduledEvent : LocalNotificationEvent
{
    /// The body.
    analytics::RequiredParam<std::string> notification;
    /// In seconds since 1970.
    analytics::RequiredParam<std::string> time;
};

/// Reports what is scheduled, received and opened, and otherwise passes every call on.
class SchedulerAnalyticsDecorator : public IScheduler
{
public:
    SchedulerAnalyticsDecorator(Ref<IScheduler> decoratee, Ref<analytics::IAnalytics> analytics);

    static void RegisterEvents(TypeModule& module);

    void EnableNotifications() override { decoratee->EnableNotifications(); }
    void DisableNotifications() override { decoratee->DisableNotifications(); }

    /// Logs only a notification that the schedule then holds, which leaves out a blank id and a time in the past.
    void ScheduleNotification(Ref<Notification> notification) override;
    void CancelNotification(const std::string& id) override { decoratee->CancelNotification(id); }
    void CancelAllNotificationsWithGroupId(const std::optional<std::string>& groupId) override
    {
        decoratee->CancelAllNotificationsWithGroupId(groupId);
    }
    bool AreNotificationsEnabled() override { return decoratee->AreNotificationsEnabled(); }
    bool Contains(const std::string& id) override { return decoratee->Contains(id); }

private:
    void OnNotificationReceived(const NotificationReceivedEventArgs& received);

    Ref<IScheduler> decoratee;
    Ref<analytics::IAnalytics> analytics;
};

} // namespace fizzmere::device::local_notifications
