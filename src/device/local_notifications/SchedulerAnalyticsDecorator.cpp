/*
 * Wraps another scheduler and logs an analytics event when a reminder is scheduled, arrives or
 * opens the game. Calls go to the wrapped scheduler first, and its NotificationReceived event
 * comes back through here, is logged, and is then raised again for the decorator's own listeners.
 * RegisterEvents describes the event types, with their names and fields, to the type registry.
 */
#include "device/local_notifications/SchedulerAnalyticsDecorator.h"

#include "analytics/client/IAnalytics.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "runtime/tools/DateHelper.h"

namespace fizzmere::device::local_notifications {

using analytics::EventAttribute;

namespace {

// Builds the part that all events share. Without an origin entry in the custom data, the origin
// stays unset instead of becoming empty text.
LocalNotificationEvent EventOf(const Notification& notification)
{
    const auto origin = notification.customData.find(std::string(LocalNotificationCustomDataKeys::ORIGIN));
    return {.notificationId = notification.id,
            .notificationOrigin =
                origin == notification.customData.end() ? std::nullopt : std::optional(origin->second)};
}

// The values are assigned by position: the shared base first, then title, subtitle and body. An
// event type used here must declare its fields in that order, or the texts end up under the wrong
// names without a compile error.
template <class Event>
Event WithTexts(const Notification& notification)
{
    return {EventOf(notification), notification.title, notification.subtitle, notification.body};
}

// Registers an event that carries the three texts, with className for the type's registered name
// and eventName for its event attribute.
template <class Event>
void AddWithTexts(TypeModule& module, const std::string& className, const std::string& eventName)
{
    module.Add<Event>("VelmoraModules.LocalNotifications.Analytics." + className)
        .template Base<LocalNotificationEvent>()
        .Attributes(EventAttribute{eventName})
        .Field("Title", &Event::title)
        .Field("Subtitle", &Event::subtitle)
        .Field("Body", &Event::body);
}

} // namespace

SchedulerAnalyticsDecorator::SchedulerAnalyticsDecorator(Ref<IScheduler> decoratee,
                                                         Ref<analytics::IAnalytics> analytics)
    : decoratee(std::move(decoratee)), analytics(std::move(analytics))
{
    this->decoratee->NotificationReceived.Subscribe(this, &SchedulerAnalyticsDecorator::OnNotificationReceived);
}

void SchedulerAnalyticsDecorator::RegisterEvents(TypeModule& module)
{
    module.Add<LocalNotificationEvent>("VelmoraModules.LocalNotifications.Analytics.LocalNotificationEvent")
        .Base<analytics::BasicEvent>()
        .Field("NotificationId", &LocalNotificationEvent::notificationId)
        .Field("NotificationOrigin", &LocalNotificationEvent::notificationOrigin);
    AddWithTexts<LocalNotificationClickedEvent>(module, "LocalNotificationClickedEvent", "localNotificationClicked");
    AddWithTexts<LocalNotificationReceivedEvent>(module, "LocalNotificationReceivedEvent", "localNotificationReceived");
    module.Add<ScheduledEvent>("VelmoraModules.LocalNotifications.Analytics.ScheduledEvent")
        .Base<LocalNotificationEvent>()
        .Attributes(EventAttribute{"localNotificationScheduled"})
        .Field("Notification", &ScheduledEvent::notification)
        .Field("Time", &ScheduledEvent::time);
}

void SchedulerAnalyticsDecorator::ScheduleNotification(Ref<Notification> notification)
{
    // The reference is passed on as a copy, not moved, because the notification is still read
    // below for the event.
    decoratee->ScheduleNotification(notification);
    // Contains asks the schedule itself, so the event reflects what was kept. With Scheduler
    // underneath, a reminder stored while notifications are disabled is logged too, whereas one
    // due a minute ago is purged by this very lookup and is not.
    if (!notification->id || !decoratee->Contains(*notification->id))
        return;
    const double time = runtime::DateTimeExtensions::ToUtcEpoch(notification->utcWhen);
    analytics->LogEvent(ScheduledEvent{EventOf(*notification), notification->body, FormatDecimal(time, "G")});
}

void SchedulerAnalyticsDecorator::OnNotificationReceived(const NotificationReceivedEventArgs& received)
{
    // The flag is what tells the two events apart: the Android adapter sets it to true for the
    // notification that opened the game and to false for one that arrived while it ran.
    if (received.receivedInBackground)
        analytics->LogEvent(WithTexts<LocalNotificationClickedEvent>(*received.notification));
    else
        analytics->LogEvent(WithTexts<LocalNotificationReceivedEvent>(*received.notification));
    NotificationReceived.Raise(received);
}

} // namespace fizzmere::device::local_notifications
