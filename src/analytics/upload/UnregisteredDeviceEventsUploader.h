#pragma once

#include "analytics/upload/Collector.h"
#include "runtime/prefs/LocalStorage.h"

// Sends the events of a device that has no install id yet.

namespace fizzmere::analytics {

struct UnregisteredDeviceEvents
{
    std::vector<std::string> storedRawEvents;
};

/// Sends the few events that are about getting an install id, and so cannot wait for one. It never fails over.
class UnregisteredDeviceEventsUploader : public Object
{
public:
    /// A device that stays offline adds a start and its registration attempts at every launch; beyond this many the
    /// oldest go, as the oldest event pools do, so that the record and every upload of it stay small.
    static constexpr std::ptrdiff_t MaxStoredEvents = 100;

    UnregisteredDeviceEventsUploader(std::string_view storageKey, Ref<Collector> collector);

    void StoreEvent(std::string json);

    /// Ends at once while another upload is under way.
    Routine UploadEvents();

    void ResetCollectUrl() { collector->ResetActiveCollector(); }

private:
    Ref<Collector> collector;
    Ref<runtime::ILocalStorageObject<UnregisteredDeviceEvents>> localStorage;
    UnregisteredDeviceEvents events;
    /// How many stored events have gone for want of room, so that an upload removes only those that it sent.
    std::ptrdiff_t droppedEvents = 0;
    bool uploadingInProgress = false;
};

} // namespace fizzmere::analytics
