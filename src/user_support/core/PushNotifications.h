#pragma once

#include "core/Error.h"
#include "core/object/Event.h"

#include <optional>
#include <string>

namespace fizzmere::device::push {
class IPushNotification;
struct PushNotificationData;
} // namespace fizzmere::device::push

namespace fizzmere::user_support {

/// What a support push carries in its custom data.
struct PushNotificationPayload
{
    static constexpr const char* EVENT_FIELD = "event";
    static constexpr const char* UNREAD_MESSAGES_FIELD = "unreadMessages";

    std::optional<std::string> Event;
    int UnreadMessages = 0;
};

class PushNotificationPayloadParseException : public Error
{
public:
    using Error::Error;
};

class IPushNotificationHandler : public virtual Object
{
public:
    /// A push that announces a new support message.
    Event<const PushNotificationPayload&> NotificationReceived;
};

class PushNoficationsHandler : public IPushNotificationHandler
{
public:
    explicit PushNoficationsHandler(Ref<device::push::IPushNotification> pushNotification);

    /// Throws PushNotificationPayloadParseException when a field is missing or of another kind.
    static PushNotificationPayload Parse(const device::push::PushNotificationData& notification);
    /// Names a new support message.
    static bool IsRelevant(const PushNotificationPayload& payload);

private:
    void OnPushReceived(const device::push::PushNotificationData& notification);

    Ref<device::push::IPushNotification> pushNotification;
};

} // namespace fizzmere::user_support
