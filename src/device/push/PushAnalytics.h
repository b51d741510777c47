#pragma once

#include "analytics/client/BasicEvent.h"
#include "device/push/IPushNotification.h"

// The analytics events of push notifications.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::device::push {

class IAuthorizationService;

/// What the events of a push tell.
struct NotificationEvent : analytics::BasicEvent
{
    analytics::OptionalParam<std::string> title;
    analytics::OptionalParam<std::string> body;
    analytics::OptionalParam<std::string> launchUrl;
    analytics::OptionalParam<std::string> additionalData;
};

struct NotificationReceivedWhileGameRunningEvent : NotificationEvent
{};

struct NotificationClickedEvent : NotificationEvent
{};

struct NotificationsRegisteredEvent : analytics::BasicEvent
{
    analytics::OptionalParam<std::string> androidRegistrationId;
    /// Left unset on Android.
    analytics::OptionalParam<std::string> pushNotificationToken;
};

struct NotificationsDeregisteredEvent : analytics::BasicEvent
{};

/// "key:value," for each entry in key order, so that the text ends with a comma; empty for no data.
std::string ExtractAdditionalData(const PushNotificationPayload& payload);

class IAnalyticsReporter : public virtual Object
{
public:
    virtual void SendPushNotificationsReceivedWhileGameRunning(const PushNotificationData& data) = 0;
    virtual void SendPushNotificationClicked(const PushNotificationData& data) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter
{
public:
    explicit AnalyticsReporter(Ref<analytics::IAnalytics> analytics);

    void SendPushNotificationsReceivedWhileGameRunning(const PushNotificationData& data) override;
    void SendPushNotificationClicked(const PushNotificationData& data) override;

private:
    Ref<analytics::IAnalytics> analytics;
};

/// Reports the changes of the notification permission.
class AnalyticsService : public Object
{
public:
    AnalyticsService(Ref<IAuthorizationService> authorizationService, Ref<analytics::IAnalytics> analytics);

    void Initialize();

    static void RegisterEvents(TypeModule& module);

private:
    void PermissionChanged(bool currentlyAuthorized, bool previouslyAuthorized);

    Ref<IAuthorizationService> authorizationService;
    Ref<analytics::IAnalytics> analytics;
};

} // namespace fizzmere::device::push
