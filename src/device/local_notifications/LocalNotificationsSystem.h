#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::device::local_notifications {

/// Publishes the IScheduler, which reports to analytics.
foundation::SystemBuilder LocalNotificationsSystemBuilder();

void RegisterLocalNotificationTypes(TypeRegistry& registry);

} // namespace fizzmere::device::local_notifications
