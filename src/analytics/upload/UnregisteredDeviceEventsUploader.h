#pragma once

#include "analytics/upload/Collector.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::analytics {

struct UnregisteredDeviceEvents
{
    std::vector<std::string> storedRawEvents;
};

/// Sends the few events that are about getting an install id, and so cannot wait for one. It never fails over.
class UnregisteredDeviceEventsUploader : public Object
{
public:
    UnregisteredDeviceEventsUploader(std::string_view storageKey, Ref<Collector> collector);

    void StoreEvent(std::string json);

    /// Ends at once while another upload is under way.
    Routine UploadEvents();

    void ResetCollectUrl() { collector->ResetActiveCollector(); }

private:
    Ref<Collector> collector;
    Ref<runtime::ILocalStorageObject<UnregisteredDeviceEvents>> localStorage;
    UnregisteredDeviceEvents events;
    bool uploadingInProgress = false;
};

} // namespace fizzmere::analytics
