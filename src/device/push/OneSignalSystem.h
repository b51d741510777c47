#pragma once

#include "foundation/boot/SystemBuilder.h"

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::device::push {

/// Builds the push notifications, published as the IPushNotification.
foundation::SystemBuilder OneSignalSystemBuilder();

void RegisterPushNotificationTypes(TypeRegistry& registry);

} // namespace fizzmere::device::push
