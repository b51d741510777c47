#pragma once

#include "core/object/Event.h"

#include <map>
#include <optional>
#include <string>

// What the game sees of push notifications: the permission, the registration and the pushes that arrive.

namespace fizzmere::device::push {

/// A value of the custom data may be null.
using PushAdditionalData = std::map<std::string, std::optional<std::string>>;

struct PushNotificationPayload
{
    std::optional<std::string> title;
    std::optional<std::string> body;
    std::optional<std::string> launchURL;
    /// The custom key-value data sent with the push.
    std::optional<PushAdditionalData> additionalData;
};

struct PushNotificationData
{
    PushNotificationPayload payload;
};

/// The source of the tags that the push service keeps for this device.
class IPushTagProvider : public virtual Object
{
public:
    virtual std::map<std::string, std::string> GetTags() = 0;
};

/// Remote push notifications: the permission to show them, the device's subscription, and the pushes themselves.
class IPushNotification : public virtual Object
{
public:
    /// A push arrived while the game ran.
    Event<const PushNotificationData&> PushNotificationReceived;

    /// The player opened a push.
    Event<const PushNotificationData&> PushNotificationOpened;

    /// True until the system's question about notifications has been answered, or the device was found registered.
    virtual bool ShouldAskForPermission() const = 0;

    /// A push token is known and the permission is granted.
    virtual bool IsRegisteredForNotifications() const = 0;

    /// The push subscription's id; empty while none is known.
    virtual std::string GetPlayerId() const = 0;

    /// Asks the system's question, unless it was answered before.
    virtual void RegisterForPush() = 0;

    /// Replaces the provider whose tags are sent at boot completion and on every return to the foreground.
    virtual void RegisterTagsProvider(Ref<IPushTagProvider> provider) = 0;
    virtual void EnableSubscription() = 0;
    virtual void DisableSubscription() = 0;

    /// Empty unless registered.
    virtual std::string GetToken() const = 0;
};

} // namespace fizzmere::device::push
