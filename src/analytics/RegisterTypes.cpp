#include "analytics/RegisterTypes.h"

#include "analytics/attribution/MobileMeasurementPartners.h"
#include "analytics/client/BasicEvent.h"
#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/DefaultEvents.h"
#include "analytics/client/EventContract.h"
#include "analytics/client/EventMock.h"
#include "analytics/client/VelmoraAnalytics.h"
#include "analytics/consent/AgeInfoManager.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/counts/EventCountLogger.h"
#include "analytics/pipeline/GlobalState.h"
#include "analytics/upload/UnregisteredDeviceEventsUploader.h"
#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::analytics {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TypeModule& client = registry.Package("analytics");
    RegisterEventParamTypes(client);
    client.Add<EventMock, ClientErrorEvent>();
    RegisterDefaultEvents(client);
    GlobalState::RegisterRecords(client);
    EventCountLogger::RegisterRecords(client);
    client.Add<VelmoraAnalyticsConfiguration>("VelmoraModules.Analytics.VelmoraAnalyticsConfiguration")
        .Attributes(runtime::ConfigProviderAttribute{"AnalyticsConfig"})
        .Json("SendToStagingModulo", &VelmoraAnalyticsConfiguration::sendToStagingModulo);
    client.Add<UnregisteredDeviceEvents>("VelmoraModules.Analytics.UnregisteredDeviceEvents")
        .Json("storedRawEvents", &UnregisteredDeviceEvents::storedRawEvents);
    client.Add<PersistedUnregisteredDeviceSession>("VelmoraModules.Analytics.PersistedUnregisteredDeviceSession")
        .Json("sessionId", &PersistedUnregisteredDeviceSession::lastSessionId)
        .Json("summedCount", &PersistedUnregisteredDeviceSession::lastSessionSummedCount)
        .Json("events", &PersistedUnregisteredDeviceSession::events)
        .Json("sessionDuration", &PersistedUnregisteredDeviceSession::sessionDuration);

    RegisterAppTrackingTypes(registry.Package("app-tracking"));
    RegisterMeasurementPartnerTypes(registry.Package("mobile-measurement-partner"));

    registry.Game()
        .Add<BasicEvent>("BasicEvent")
        .Field("AllActiveFeatureTypes", &BasicEvent::allActiveFeatureTypes)
        .Field("AllActiveFeatureInstances", &BasicEvent::allActiveFeatureInstances)
        .Field("UserLives", &BasicEvent::userLives);
    RegisterAgeInfoTypes(registry.Package("age-info"));
}

} // namespace fizzmere::analytics
