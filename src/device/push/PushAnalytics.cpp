/*
 * Turns pushes and permission changes into analytics events. The reporter is called directly with
 * the data of a push, while the service listens to the authorization service once Initialize has
 * run, and logs a registration or a deregistration. RegisterEvents describes the event types to
 * the type registry, with their names and the fields they carry.
 */
#include "device/push/PushAnalytics.h"

#include "analytics/client/IAnalytics.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"
#include "device/push/OneSignalAuthorizationService.h"

namespace fizzmere::device::push {

using analytics::EventAttribute;

namespace {

// Serves the event types that have the four push fields. A missing launch URL becomes empty text,
// while title and body are passed on as they are, present or not.
template <class Event>
Event EventOf(const PushNotificationData& data)
{
    Event event;
    event.title = data.payload.title;
    event.body = data.payload.body;
    event.launchUrl = data.payload.launchURL.value_or("");
    event.additionalData = ExtractAdditionalData(data.payload);
    return event;
}

} // namespace

// Each entry ends with a comma, the last one too, and a null value counts as empty: a="1" and
// b=null give "a:1,b:,". Missing data and an empty map both give empty text. Entries come in key
// order, as the map sorts them.
std::string ExtractAdditionalData(const PushNotificationPayload& payload)
{
    if (!payload.additionalData)
        return "";
    std::string text;
    for (const auto& [key, value] : *payload.additionalData)
        text += key + ":" + value.value_or("") + ",";
    return text;
}

AnalyticsReporter::AnalyticsReporter(Ref<analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}

void AnalyticsReporter::SendPushNotificationsReceivedWhileGameRunning(const PushNotificationData& data)
{
    analytics->LogEvent(EventOf<NotificationReceivedWhileGameRunningEvent>(data));
}

void AnalyticsReporter::SendPushNotificationClicked(const PushNotificationData& data)
{
    analytics->LogEvent(EventOf<NotificationClickedEvent>(data));
}

AnalyticsService::AnalyticsService(Ref<IAuthorizationService> authorizationService,
                                   Ref<analytics::IAnalytics> analytics)
    : authorizationService(std::move(authorizationService)), analytics(std::move(analytics))
{}

// Must be called once after construction; until then no permission change is logged.
void AnalyticsService::Initialize()
{
    authorizationService->NotificationPermissionChanged.Subscribe(this, &AnalyticsService::PermissionChanged);
}

// (true, false) logs a registration, (false, true) a deregistration, and (false, false) nothing.
// Events are not compared with earlier ones, so a change that the authorization service reports
// twice is logged twice.
void AnalyticsService::PermissionChanged(bool currentlyAuthorized, bool previouslyAuthorized)
{
    if (currentlyAuthorized)
    {
        const std::optional<std::string> token = authorizationService->GetPushToken();
        // Without a usable token the registration is not logged at all, and nothing here tries
        // again until the next reported change.
        if (!token || IsBlank(*token))
            return;
        NotificationsRegisteredEvent event;
        event.androidRegistrationId = *token;
        analytics->LogEvent(event);
    }
    else if (previouslyAuthorized)
        analytics->LogEvent(NotificationsDeregisteredEvent{});
}

void AnalyticsService::RegisterEvents(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.OneSignal.Analytics.";
    // Holds the fields shared by the two push events, which name it as their base and add only
    // their own event attribute.
    module.Add<NotificationEvent>(prefix + "NotificationEvent")
        .Base<analytics::BasicEvent>()
        .Field("Title", &NotificationEvent::title)
        .Field("Body", &NotificationEvent::body)
        .Field("LaunchUrl", &NotificationEvent::launchUrl)
        .Field("AdditionalData", &NotificationEvent::additionalData);
    module.Add<NotificationReceivedWhileGameRunningEvent>(prefix + "NotificationReceivedWhileGameRunningEvent")
        .Base<NotificationEvent>()
        .Attributes(EventAttribute{"pushNotificationReceivedWhileGameRunning"});
    module.Add<NotificationClickedEvent>(prefix + "NotificationClickedEvent")
        .Base<NotificationEvent>()
        .Attributes(EventAttribute{"pushNotificationClicked"});
    module.Add<NotificationsRegisteredEvent>(prefix + "NotificationsRegisteredEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(EventAttribute{"notificationsRegistered"})
        .Field("AndroidRegistrationId", &NotificationsRegisteredEvent::androidRegistrationId)
        .Field("PushNotificationToken", &NotificationsRegisteredEvent::pushNotificationToken);
    module.Add<NotificationsDeregisteredEvent>(prefix + "NotificationsDeregisteredEvent")
        .Base<analytics::BasicEvent>()
        .Attributes(EventAttribute{"notificationsDeregistered"});
}

} // namespace fizzmere::device::push
