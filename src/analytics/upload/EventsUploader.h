#pragma once

#include "analytics/upload/Collector.h"
#include "analytics/upload/EventsStore.h"

// Stores one environment's events and uploads them to its collectors.

namespace fizzmere::runtime {
class IInstallId;
}

namespace fizzmere::analytics {

/// The body of an upload of events, from their JSON list.
std::string EventListBody(std::string_view jsonList);

/// Keeps one environment's events in pool files, and uploads them once the device has its install id.
/// No storage failure leaves it: at worst an event is dropped.
class EventsUploader : public Object
{
public:
    EventsUploader(Ref<Collector> collector, Ref<runtime::IInstallId> installId);

    /// One try: false when the store refused the event, which RetryStoring then goes on trying.
    bool StoreEvent(std::string_view json);

    /// After a first try failed: reloads the store and tries again, a frame apart, up to the last try.
    Routine RetryStoring(std::string json);

    /// Ends at once while another upload is under way.
    Routine UploadEvents();

    void ResetCollectUrl() { collector->ResetActiveCollector(); }

private:
    Routine UploadPools();

    Ref<Collector> collector;
    Ref<runtime::IInstallId> installId;
    EventsStore persistedEvents;
    bool uploadEventsInProgress = false;
};

} // namespace fizzmere::analytics
