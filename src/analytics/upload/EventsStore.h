#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <deque>
#include <filesystem>
#include <optional>

namespace fizzmere::analytics {

/// Where one file of events is, each event a JSON object followed by a comma. It is uploaded as one batch. The file
/// is the pool's identity: a copy names the same pool.
struct EventsPool
{
    explicit EventsPool(std::filesystem::path file);

    /// A kilobyte a frame.
    static Routine ReadTextAsync(std::filesystem::path file, Ref<EnumeratorResult<std::string>> text);

    std::filesystem::path file;

    /// The file's name: 100-nanosecond ticks since 1601, or 0 when it is no number.
    std::int64_t creationTime = 0;

    /// While it is being uploaded, and after the collector has rejected it.
    bool isLocked = false;
};

/// The pools of one environment, oldest first. It keeps where each pool is, and reads a pool's events only when the
/// pool is sent. File failures throw StorageError.
class EventsStore
{
public:
    static constexpr std::int64_t PoolSizeThreshold = 16000;

    EventsStore(std::filesystem::path folder, std::size_t maxPools);

    /// Reads the folder, which it makes if need be, and forgets all locks.
    void Load();

    void AddEvent(std::string_view json);

    /// The oldest pool that is not locked, now locked, if any.
    std::optional<EventsPool> LockNextReadableEventsPool();
    void UnlockPool(const EventsPool& pool);

    /// Also when the pool is no longer listed, as one that the cap pushed out while it was being sent.
    void RemovePool(const EventsPool& pool);

    /// A pool that was cut off in mid-record gives the empty list.
    static std::string ConvertToJsonList(std::string_view poolText);

private:
    EventsPool NewPool() const;

    std::filesystem::path folder;
    std::size_t maxPools;
    std::deque<EventsPool> pools;

    /// The file of the newest pool while it takes new events; empty when the next one must start another.
    std::filesystem::path current;
};

} // namespace fizzmere::analytics
