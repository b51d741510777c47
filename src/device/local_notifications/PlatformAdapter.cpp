/*
 * Builds the Android adapter, giving it the signed record that holds its list of phone ids, a
 * clock, and the analytics and life-cycle services passed to the factory. Each call makes a new
 * adapter, whose constructor at once loads that record, registers the channels and subscribes to
 * events.
 */
#include "device/local_notifications/PlatformAdapter.h"

#include "analytics/client/IAnalytics.h"
#include "device/local_notifications/PlatformAdapterAndroid.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::device::local_notifications {

PlatformAdapterFactory::PlatformAdapterFactory(Ref<analytics::IAnalytics> analytics,
                                               Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : analytics(std::move(analytics)), applicationLifeCycleEvents(std::move(applicationLifeCycleEvents))
{}

Ref<IPlatformAdapter> PlatformAdapterFactory::CreatePlatform() const
{
    return New<PlatformAdapterAndroid>(
        runtime::SignedRecord<PersistentAndroidNotificationList>("LocalNotifications", "AndroidIds"),
        New<runtime::VelmoraDateTime>(), analytics, applicationLifeCycleEvents);
}

} // namespace fizzmere::device::local_notifications
