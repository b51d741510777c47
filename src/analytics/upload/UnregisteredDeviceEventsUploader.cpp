#include "analytics/upload/UnregisteredDeviceEventsUploader.h"

#include "analytics/upload/EventsUploader.h"
#include "core/text/Text.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::analytics {

UnregisteredDeviceEventsUploader::UnregisteredDeviceEventsUploader(std::string_view storageKey,
                                                                   Ref<Collector> collector)
    : collector(std::move(collector)),
      localStorage(runtime::SignedRecord<UnregisteredDeviceEvents>("velmora-analytics", storageKey)),
      events(localStorage->Load())
{}

void UnregisteredDeviceEventsUploader::StoreEvent(std::string json)
{
    events.storedRawEvents.push_back(std::move(json));
    localStorage->Save(events);
}

Routine UnregisteredDeviceEventsUploader::UploadEvents()
{
    std::vector<std::string>& stored = events.storedRawEvents;
    if (stored.empty() || std::exchange(uploadingInProgress, true))
        co_return;
    co_yield Fiber::OnExit{[this] { uploadingInProgress = false; }};

    const auto sentCount = std::ssize(stored);
    const auto code = New<EnumeratorResult<ReturnCode>>();
    co_yield collector->Upload(EventListBody("[" + Join(stored, ",") + "]"), "UNKNOWN", code);
    if (code->value != ReturnCode::NoError)
        co_return;
    stored.erase(stored.begin(), stored.begin() + sentCount);
    localStorage->Save(events);
}

} // namespace fizzmere::analytics
