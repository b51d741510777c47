/*
 * Assembles the local notification service and describes its stored types. The builder returns a
 * function that takes analytics and the life cycle events, creates the parts from storage upwards
 * and publishes the finished scheduler. The registration function supplies the names and JSON keys
 * for the types that the two stored records hold.
 */
#include "device/local_notifications/LocalNotificationsSystem.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "device/local_notifications/NotificationRepository.h"
#include "device/local_notifications/PlatformAdapterAndroid.h"
#include "device/local_notifications/Scheduler.h"
#include "device/local_notifications/SchedulerAnalyticsDecorator.h"
#include "device/local_notifications/Settings.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::device::local_notifications {

namespace {

// Both records are stored under this domain and differ only in their key, so changing it would
// detach the game from reminders and settings saved earlier.
constexpr std::string_view domain = "LocalNotifications";

} // namespace

foundation::SystemBuilder LocalNotificationsSystemBuilder()
{
    return [](Ref<analytics::IAnalytics> analytics,
              Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents) {
        const auto notificationsRecord = runtime::SignedRecord<NotificationList>(domain, "Notifications");
        const auto settingsRecord = runtime::SignedRecord<PersistentSettings>(domain, "Enabled");
        // The platform adapter, settings and repository must exist before the scheduler, which is
        // built from all three.
        const Ref<IPlatformAdapter> platform =
            PlatformAdapterFactory(analytics, applicationLifeCycleEvents).CreatePlatform();
        const auto settings = New<Settings>(settingsRecord);
        const auto repository = New<NotificationRepository>(notificationsRecord, New<runtime::VelmoraDateTime>());
        const auto scheduler = New<Scheduler>(platform, repository, settings);
        // Only the decorator is published, so whoever asks for an IScheduler goes through the
        // analytics layer and never gets the inner scheduler directly.
        return foundation::Publish<IScheduler>(New<SchedulerAnalyticsDecorator>(scheduler, analytics));
    };
}

void RegisterLocalNotificationTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("local-notifications");
    // No name is given here because Notification::Describe sets its own name and keys.
    module.Add<Notification>();
    // The type name and the JSON keys are spelled out as text, so renaming the C++ class or its
    // members does not change them. Keep the keys stable, or settings already stored will no
    // longer match.
    module.Add<PersistentSettings>("VelmoraModules.LocalNotifications.PersistentSettings")
        .Json("notificationsAreEnabled", &PersistentSettings::notificationsAreEnabled);
    module
        .Add<PersistentAndroidNotification>(
            "VelmoraModules.LocalNotifications.PlatformAdapters.PersistentAndroidNotification")
        .Json("id", &PersistentAndroidNotification::id)
        .Json("androidId", &PersistentAndroidNotification::androidId)
        .Json("fireTime", &PersistentAndroidNotification::fireTime);
    // The decorator adds its analytics events to this same package.
    SchedulerAnalyticsDecorator::RegisterEvents(module);
}

} // namespace fizzmere::device::local_notifications
