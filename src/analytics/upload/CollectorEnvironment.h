#pragma once

#include "analytics/client/ApplicationData.h"
#include "core/routine/Routine.h"

namespace fizzmere::runtime {
class IInstallId;
}

namespace fizzmere::analytics {

class EventCountLogger;
class EventsUploader;
class UnregisteredDeviceEventsUploader;

/// Everything that stores and sends for one set of collectors. Production takes every device's events, and staging
/// also those of a sample.
class CollectorEnvironment : public Object
{
public:
    enum class Kind
    {
        Production,
        Staging,
    };

    CollectorEnvironment(Kind kind, const ApplicationData& application, Ref<runtime::IInstallId> installId);

    /// An event for unregistered devices is stored only while there is no install id. Other events may come several
    /// at once, their records joined by commas.
    Routine DoStoreEvent(std::string json, bool isUnregisteredDeviceEvent);

    /// The first try of DoStoreEvent, at once: false when the store refused the event, which RetryStoring then goes
    /// on trying.
    bool StoreEvent(std::string_view json, bool isUnregisteredDeviceEvent);
    Routine RetryStoring(std::string json);
    Routine UploadEvents();
    void ResetCollectors();

    EventCountLogger& Counts() const { return *counts; }

private:
    Ref<runtime::IInstallId> installId;
    Ref<EventsUploader> events;
    Ref<UnregisteredDeviceEventsUploader> unregisteredDeviceEvents;
    Ref<EventCountLogger> counts;
};

} // namespace fizzmere::analytics
