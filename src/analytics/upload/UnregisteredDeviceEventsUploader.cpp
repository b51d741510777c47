/*
 * Holds the events in one list, saves the whole list after each change and sends all of it in one
 * request. Events may be stored while a request is under way, so the upload compares the drop
 * count before and after to find which sent events are still at the front. After any answer but
 * NoError the list stays for the next upload.
 */
#include "analytics/upload/UnregisteredDeviceEventsUploader.h"

#include "analytics/upload/EventsUploader.h"
#include "core/text/Text.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <algorithm>

namespace fizzmere::analytics {

UnregisteredDeviceEventsUploader::UnregisteredDeviceEventsUploader(std::string_view storageKey,
                                                                   Ref<Collector> collector)
    : collector(std::move(collector)),
      localStorage(runtime::SignedRecord<UnregisteredDeviceEvents>("velmora-analytics", storageKey)),
      events(localStorage->Load())
{}

void UnregisteredDeviceEventsUploader::StoreEvent(std::string json)
{
    std::vector<std::string>& stored = events.storedRawEvents;
    stored.push_back(std::move(json));
    if (const std::ptrdiff_t excess = std::ssize(stored) - MaxStoredEvents; excess > 0)
    {
        stored.erase(stored.begin(), stored.begin() + excess);
        droppedEvents += excess;
    }
    localStorage->Save(events);
}

Routine UnregisteredDeviceEventsUploader::UploadEvents()
{
    std::vector<std::string>& stored = events.storedRawEvents;
    // The empty test comes first, so that leaving here with nothing to send does not set the flag.
    if (stored.empty() || std::exchange(uploadingInProgress, true))
        co_return;
    co_yield Fiber::OnExit{[this] { uploadingInProgress = false; }};

    const auto sentCount = std::ssize(stored);
    const auto droppedBefore = droppedEvents;
    const auto code = New<EnumeratorResult<ReturnCode>>();
    co_yield collector->Upload(EventListBody("[" + Join(stored, ",") + "]"), "UNKNOWN", code);
    if (code->value != ReturnCode::NoError)
        co_return;
    // Events that made room while the request was under way have left the front already.
    const auto stillStored = std::max<std::ptrdiff_t>(sentCount - (droppedEvents - droppedBefore), 0);
    // If 100 were sent and 3 dropped meanwhile, the first 97 go and the 3 newcomers stay. If more
    // were dropped than sent, nothing is left to remove.
    stored.erase(stored.begin(), stored.begin() + stillStored);
    localStorage->Save(events);
}

} // namespace fizzmere::analytics
