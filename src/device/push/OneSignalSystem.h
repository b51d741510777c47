#pragma once

#include "foundation/boot/SystemBuilder.h"

// Brings the push notifications into the game at boot.

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::device::push {

/// The level from which to register for push notifications, as configurations carry it. Nothing in the game reads it.
struct PushNotificationConfig
{
    int LevelRequiredForRegistration = 0;
};

/// Builds the push notifications, published as the IPushNotification.
foundation::SystemBuilder OneSignalSystemBuilder();

void RegisterPushNotificationTypes(TypeRegistry& registry);

} // namespace fizzmere::device::push
