#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <deque>
#include <filesystem>

namespace fizzmere::analytics {

/// One file of events, each a JSON object followed by a comma. It is uploaded as one batch.
struct EventsPool : Object
{
    explicit EventsPool(std::filesystem::path file);

    /// A kilobyte a frame.
    Routine ReadTextAsync(Ref<EnumeratorResult<std::string>> text);

    std::filesystem::path file;

    /// The file's name: 100-nanosecond ticks since 1601, or 0 when it is no number.
    std::int64_t creationTime = 0;

    /// While it is being uploaded, and after the collector has rejected it.
    bool isLocked = false;
};

/// The pools of one environment, oldest first. File failures throw StorageError.
class EventsStore
{
public:
    static constexpr std::int64_t PoolSizeThreshold = 16000;

    EventsStore(std::filesystem::path folder, std::size_t maxPools);

    /// Reads the folder, which it makes if need be, and forgets all locks.
    void Load();

    void AddEvent(std::string_view json);

    /// The oldest pool that is not locked, if any.
    Ref<EventsPool> LockNextReadableEventsPool();
    void RemovePool(const Ref<EventsPool>& pool);

    /// A pool that was cut off in mid-record gives the empty list.
    static std::string ConvertToJsonList(std::string_view poolText);

private:
    Ref<EventsPool> NewPool() const;

    std::filesystem::path folder;
    std::size_t maxPools;
    std::deque<Ref<EventsPool>> pools;

    /// The pool that takes new events; empty when the next one must start another.
    Weak<EventsPool> current;
};

} // namespace fizzmere::analytics
