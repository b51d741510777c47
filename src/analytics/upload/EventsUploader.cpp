/*
 * Keeps events in pool files through EventsStore and sends them one pool at a time. Storage errors
 * are caught here, logged and turned into a result, so that storing can be tried again after a
 * reload and an upload can simply end. The flag for an upload in progress ties the two paths
 * together: it admits one upload at a time and holds back reloads, which would clear the lock on
 * the pool being sent.
 */
#include "analytics/upload/EventsUploader.h"

#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/install/InstallId.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

namespace {

constexpr int MAX_TRIES = 10;
constexpr std::size_t MaxPools = 1000;

/// Why the action failed, if it did.
std::optional<StorageFault> TryStorage(const std::function<void()>& action)
{
    // Only StorageError is caught; any other exception goes on to the caller.
    try
    {
        action();
        return std::nullopt;
    }
    catch (const StorageError& error)
    {
        runtime::Log::Warning(LogCategory, error.Message());
        return error.Fault();
    }
}

void LogUpload(const std::string& environment, std::string_view poolText)
{
    runtime::Log::Info(LogCategory, [&] {
        // Counts the joins between records: {"a":1},{"b":2}, has one join and gives 2. The comma
        // at the end has no record after it and adds nothing.
        int eventCount = 1;
        for (std::size_t at = 0; (at = poolText.find("},{", at)) != poolText.npos; ++at)
            ++eventCount;
        return fmt::format(
            "VelmoraAnalytics/EventStore/UploadEvents - environment={}, eventsToUpload.Length={}, number of events={}",
            environment, poolText.size(), eventCount);
    });
}

void LogAnswer(const std::string& environment, ReturnCode code)
{
    runtime::Log::Info(LogCategory, [&] {
        return fmt::format("VelmoraAnalytics/EventStore/UploadEventsInternal - environment={}, response.rc={}",
                           environment, NameOf(code));
    });
}

} // namespace

std::string EventListBody(std::string_view jsonList)
{
    return fmt::format(R"({{"eventList":{}}})", jsonList);
}

// The folder's path is read through the member, since the parameter has been moved from by then.
// This needs the collector to stay declared before persistedEvents.
EventsUploader::EventsUploader(Ref<Collector> collector, Ref<runtime::IInstallId> installId)
    : collector(std::move(collector)),
      installId(std::move(installId)),
      persistedEvents(Folders::Persistent() / "VelmoraAnalytics" / this->collector->Environment() / "PersistedEvents",
                      MaxPools)
{
    runtime::Log::Info(LogCategory, fmt::format("EventsUploader - environment={}, appId={}, userId={}",
                                                this->collector->Environment(), this->collector->Application().appId,
                                                this->collector->Application().userId));
    TryStorage([this] { persistedEvents.Load(); });
}

bool EventsUploader::StoreEvent(std::string_view json)
{
    return !TryStorage([&] { persistedEvents.AddEvent(json); });
}

Routine EventsUploader::RetryStoring(std::string json)
{
    // Starts at 2 because the caller's StoreEvent was the first try, which leaves nine here.
    for (int attempt = 2; attempt <= MAX_TRIES; ++attempt)
    {
        // Reloading forgets the locks, so it must not happen under an upload.
        while (uploadEventsInProgress)
            co_yield NextFrame;
        // The failed write left no pool open for events. Loading drops a half-written record from
        // its file and opens the newest pool again. If loading fails too, that is only logged, and
        // the store below decides the try.
        TryStorage([this] { persistedEvents.Load(); });
        co_yield NextFrame;
        if (StoreEvent(json))
            co_return;
    }
    // Raising it would end the game for the sake of one analytics event.
    runtime::Log::Error(LogCategory, fmt::format("An event could not be stored in {} tries, and is lost", MAX_TRIES));
}

Routine EventsUploader::UploadEvents()
{
    // The id is tested first, so the flag is set only when the upload goes on. Set on the way out,
    // it would stay set, bar later uploads and keep RetryStoring waiting.
    if (!installId->IsSet() || std::exchange(uploadEventsInProgress, true))
        co_return;

    // On a fiber of its own, so that a storage error ends only the upload.
    const auto upload = New<Fiber>(UploadPools(), FiberBucket::Manual);
    co_yield Fiber::OnExit{[this, upload] {
        upload->Terminate();
        uploadEventsInProgress = false;
    }};
    // One step a frame until the pools are done or a storage error ends it. A pool that was locked
    // at that moment stays locked until the store is next loaded.
    while (!TryStorage([&] { upload->Step(); }) && !upload->IsTerminated())
        co_yield NextFrame;
}

Routine EventsUploader::UploadPools()
{
    // Events that arrive while a pool is being sent go to another one, since AddEvent does not
    // write to a locked pool. What was read is therefore all that the removal below deletes.
    while (const std::optional<EventsPool> pool = persistedEvents.LockNextReadableEventsPool())
    {
        const auto text = New<EnumeratorResult<std::string>>();
        co_yield EventsPool::ReadTextAsync(pool->file, text);
        LogUpload(collector->Environment(), text->value);

        const auto code = New<EnumeratorResult<ReturnCode>>();
        // Pool text {"a":1}, becomes the list [{"a":1}] and then the body {"eventList":[{"a":1}]}.
        co_yield collector->Upload(EventListBody(EventsStore::ConvertToJsonList(text->value)),
                                   installId->Get().value_or(""), code);
        LogAnswer(collector->Environment(), code->value);
        if (IsWorthRetrying(code->value))
        {
            // The run ends here instead of trying again at once; the next upload takes this pool
            // first, as the oldest that is unlocked.
            collector->FailoverToNextCollector();
            persistedEvents.UnlockPool(*pool);
            co_return;
        }

        // A rejected pool stays locked, and so is not offered again before the next start.
        if (code->value == ReturnCode::NoError)
            persistedEvents.RemovePool(*pool);
    }
}

} // namespace fizzmere::analytics
