/*
 * Turns the device's push notifications into an event for support code. The constructor subscribes
 * to the push source, and each push then passes through Parse and IsRelevant before
 * NotificationReceived is raised. A push that Parse rejects becomes an empty payload, which has no
 * event text and therefore stops at IsRelevant.
 */
#include "user_support/core/PushNotifications.h"

#include "core/text/Numbers.h"
#include "device/push/IPushNotification.h"

namespace fizzmere::user_support {

namespace {

constexpr const char* parseFailure = "Could not parse payload, fields could not be cast correctly.";

const std::string& Field(const device::push::PushAdditionalData& data, const char* key)
{
    const auto found = data.find(key);
    // A key that is present but holds no value counts as missing, so the dereference below always
    // has something to read.
    if (found == data.end() || !found->second)
        throw PushNotificationPayloadParseException(parseFailure);
    return *found->second;
}

} // namespace

PushNoficationsHandler::PushNoficationsHandler(Ref<device::push::IPushNotification> pushNotification)
    : pushNotification(std::move(pushNotification))
{
    // Goes through the member, because the parameter of the same name has already been moved from.
    this->pushNotification->PushNotificationReceived.Subscribe(this, &PushNoficationsHandler::OnPushReceived);
}

PushNotificationPayload PushNoficationsHandler::Parse(const device::push::PushNotificationData& notification)
{
    const std::optional<device::push::PushAdditionalData>& data = notification.payload.additionalData;
    if (!data)
        throw PushNotificationPayloadParseException(parseFailure);
    PushNotificationPayload payload;
    payload.Event = Field(*data, PushNotificationPayload::EVENT_FIELD);
    // The count arrives as text: "3" gives 3, while "three" gives no number and throws below.
    const std::optional<std::int32_t> unread =
        TryParse<std::int32_t>(Field(*data, PushNotificationPayload::UNREAD_MESSAGES_FIELD));
    if (!unread)
        throw PushNotificationPayloadParseException(parseFailure);
    payload.UnreadMessages = *unread;
    return payload;
}

bool PushNoficationsHandler::IsRelevant(const PushNotificationPayload& payload)
{
    // A substring test, so longer event text around the name also passes; an absent event gives
    // false.
    return payload.Event && payload.Event->find("newSupportMessage") != std::string::npos;
}

void PushNoficationsHandler::OnPushReceived(const device::push::PushNotificationData& notification)
{
    PushNotificationPayload payload;
    try
    {
        payload = Parse(notification);
    }
    catch (const PushNotificationPayloadParseException&)
    {
        // Pushes of other features carry other fields; such a push is simply not ours.
        payload = PushNotificationPayload();
    }
    // Raised outside the try block, so an exception from a subscriber is not mistaken for an
    // unreadable push.
    if (IsRelevant(payload))
        NotificationReceived.Raise(payload);
}

} // namespace fizzmere::user_support
