/*
 * Sets up one environment's event uploader, its uploader for unregistered devices and its event
 * counter, each with its own collector over the same address list. An event goes to one of two
 * stores according to its flag. A refused event passes to a retry routine that works on the
 * ordinary store alone. Uploading runs through both stores in turn.
 */
#include "analytics/upload/CollectorEnvironment.h"

#include "analytics/counts/EventCountLogger.h"
#include "analytics/upload/EventsUploader.h"
#include "analytics/upload/UnregisteredDeviceEventsUploader.h"
#include "engine/settings/Settings.h"
#include "runtime/install/InstallId.h"

namespace fizzmere::analytics {

namespace {

// Production lists ANALYTICS_URL ahead of ANALYTICS_EU_URL; staging has the one address.
std::vector<std::string> AddressesOf(CollectorEnvironment::Kind kind)
{
    std::vector<std::string> addresses{Settings::Get("ANALYTICS_STAGING_URL")};
    if (kind == CollectorEnvironment::Kind::Production)
        addresses = {Settings::Get("ANALYTICS_URL"), Settings::Get("ANALYTICS_EU_URL")};
    std::erase(addresses, "");
    return addresses;
}

} // namespace

CollectorEnvironment::CollectorEnvironment(Kind kind, const ApplicationData& application,
                                           Ref<runtime::IInstallId> installId)
    : installId(installId)
{
    const bool isProduction = kind == Kind::Production;
    const std::string name = isProduction ? "production" : "staging";

    // Each has a collector of its own, since each fails over by its own rule.
    const auto collector = [&](std::string_view path) {
        return New<Collector>(application, name, AddressesOf(kind), path);
    };
    events = New<EventsUploader>(collector(Collector::EventsPath), installId);
    // Staging keeps its own record: two uploaders that each save their own copy of one record would overwrite each
    // other's events.
    unregisteredDeviceEvents = New<UnregisteredDeviceEventsUploader>(
        isProduction ? "unregistered-events" : "unregistered-events-staging", collector(Collector::EventsPath));
    counts = New<EventCountLogger>(name, application, collector(Collector::CountsPath), installId);
}

Routine CollectorEnvironment::DoStoreEvent(std::string json, bool isUnregisteredDeviceEvent)
{
    // The first try only views the text, so it is still whole when it is moved into the retry.
    if (!StoreEvent(json, isUnregisteredDeviceEvent))
        co_yield RetryStoring(std::move(json));
}

bool CollectorEnvironment::StoreEvent(std::string_view json, bool isUnregisteredDeviceEvent)
{
    if (!isUnregisteredDeviceEvent)
        return events->StoreEvent(json);
    if (!installId->IsSet())
        unregisteredDeviceEvents->StoreEvent(std::string(json));
    // True even when the event was dropped because an install id is set. False would make
    // DoStoreEvent hand it to RetryStoring, which would put it among the ordinary events.
    return true;
}

Routine CollectorEnvironment::RetryStoring(std::string json)
{
    co_yield events->RetryStoring(std::move(json));
}

Routine CollectorEnvironment::UploadEvents()
{
    // These go first and need no install id; the ordinary upload below ends at once without one.
    co_yield unregisteredDeviceEvents->UploadEvents();
    co_yield events->UploadEvents();
}

void CollectorEnvironment::ResetCollectors()
{
    events->ResetCollectUrl();
    unregisteredDeviceEvents->ResetCollectUrl();
    counts->ResetCollectUrl();
}

} // namespace fizzmere::analytics
