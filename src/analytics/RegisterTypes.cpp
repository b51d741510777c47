/*
 * Registers the analytics types with the type registry, giving each group to the package it
 * belongs to. Some types are added here directly, with their JSON names, and others through a
 * Register function of their own. The calls form one fixed sequence on the registry, and the
 * client package is kept in a reference because it is used again near the end.
 */
#include "analytics/RegisterTypes.h"

#include "analytics/attribution/CommandHandler.h"
#include "analytics/attribution/MobileMeasurementPartners.h"
#include "analytics/client/BasicEvent.h"
#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/DefaultEvents.h"
#include "analytics/client/EventContract.h"
#include "analytics/client/EventMock.h"
#include "analytics/client/VelmoraAnalytics.h"
#include "analytics/consent/AgeInfoManager.h"
#include "analytics/consent/AppTracking.h"
#include "analytics/consent/PersonalData.h"
#include "analytics/counts/EventCountLogger.h"
#include "analytics/diagnostics/RequestDiagnostics.h"
#include "analytics/diagnostics/TieredPerformance.h"
#include "analytics/diagnostics/VelmoraProfilerCommandHandler.h"
#include "analytics/pipeline/EventInspector.h"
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
    // The attribute ties this type to the configuration named "AnalyticsConfig"; the JSON name is
    // the key for its field.
    client.Add<VelmoraAnalyticsConfiguration>("VelmoraModules.Analytics.VelmoraAnalyticsConfiguration")
        .Attributes(runtime::ConfigProviderAttribute{"AnalyticsConfig"})
        .Json("SendToStagingModulo", &VelmoraAnalyticsConfiguration::sendToStagingModulo);
    client.Add<UnregisteredDeviceEvents>("VelmoraModules.Analytics.UnregisteredDeviceEvents")
        .Json("storedRawEvents", &UnregisteredDeviceEvents::storedRawEvents);
    // Some JSON names differ from their fields: "sessionId" is lastSessionId and "summedCount" is
    // lastSessionSummedCount. A field can be renamed without touching stored data, but changing a
    // string would cut off values already saved under it.
    client.Add<PersistedUnregisteredDeviceSession>("VelmoraModules.Analytics.PersistedUnregisteredDeviceSession")
        .Json("sessionId", &PersistedUnregisteredDeviceSession::lastSessionId)
        .Json("summedCount", &PersistedUnregisteredDeviceSession::lastSessionSummedCount)
        .Json("events", &PersistedUnregisteredDeviceSession::events)
        .Json("sessionDuration", &PersistedUnregisteredDeviceSession::sessionDuration);

    RegisterAppTrackingTypes(registry.Package("app-tracking"));
    RegisterMeasurementPartnerTypes(registry.Package("mobile-measurement-partner"));
    // No name or commands are given here, because CommandHandler::Describe supplies both.
    registry.Package("singular").Add<singular::CommandHandler>();

    // Goes to the game's own types and not to a package. The conversion value event registered
    // above already names BasicEvent as its base, before it is added here.
    registry.Game()
        .Add<BasicEvent>("BasicEvent")
        .Field("AllActiveFeatureTypes", &BasicEvent::allActiveFeatureTypes,
               EventPropertyDescriptionAttribute{
                   "A comma-separated list of all the user's currently active types of features."})
        .Field("AllActiveFeatureInstances", &BasicEvent::allActiveFeatureInstances,
               EventPropertyDescriptionAttribute{
                   "A comma-separated list of all the user's currently active feature instances."})
        .Field("UserLives", &BasicEvent::userLives,
               EventPropertyDescriptionAttribute{"The amount of lives the user has."});
    RegisterAgeInfoTypes(registry.Package("age-info"));
    RegisterPersonalDataTypes(registry.Package("personal-data"));
    // Belongs to the client package but runs late; moving it up beside the other client calls
    // would change the order that scans report.
    RegisterEventInspectorTypes(client);
    tiers::RegisterTieredPerformanceTypes(registry.Package("tiered-performance"));
    request_diagnostics::RegisterRequestDiagnosticsTypes(registry.Package("requests-diagnostics"));
    registry.Package("profiling").Add<VelmoraProfilerCommandHandler>();
}

} // namespace fizzmere::analytics
