#include "device/local_notifications/PlatformAdapter.h"

#include "analytics/client/IAnalytics.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"

namespace fizzmere::device::local_notifications {

PlatformAdapterFactory::PlatformAdapterFactory(Ref<analytics::IAnalytics> analytics,
                                               Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : analytics(std::move(analytics)), applicationLifeCycleEvents(std::move(applicationLifeCycleEvents))
{}

Ref<IPlatformAdapter> PlatformAdapterFactory::CreatePlatform() const
{
    // TODO(local-notifications): the phone's adapter, over its stand-in, which the analytics and the life-cycle
    // events are for.
    return New<NullPlatformAdapter>();
}

} // namespace fizzmere::device::local_notifications
