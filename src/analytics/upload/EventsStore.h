#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <deque>
#include <filesystem>
#include <optional>

// The files in which events wait on the device until they are uploaded.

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

/// The pools of one environment, oldest first. It keeps the name of each pool's file, and reads a pool's events only
/// when the pool is sent. File failures throw StorageError.
class EventsStore
{
public:
    static constexpr std::int64_t PoolSizeThreshold = 16000;

    EventsStore(std::filesystem::path folder, std::size_t maxPools);

    /// Reads the folder, which it makes if need be, and forgets all locks.
    void Load();

    /// One event's record, or the records of several joined by commas, which then share a pool.
    void AddEvent(std::string_view json);

    /// The oldest pool that is not locked, now locked, if any.
    std::optional<EventsPool> LockNextReadableEventsPool();
    void UnlockPool(const EventsPool& pool);

    /// Also when the pool is no longer listed, as one that the cap pushed out while it was being sent.
    void RemovePool(const EventsPool& pool);

    /// A pool that was cut off in mid-record gives the empty list.
    static std::string ConvertToJsonList(std::string_view poolText);

private:
    /// A pool as the list keeps it. A device that stays offline fills the list up to its cap, so each entry holds
    /// its file's name alone; a whole path keeps every part of the folder's path besides.
    struct Listed
    {
        std::string name;
        std::int64_t creationTime = 0;
        bool isLocked = false;
    };

    EventsPool PoolOf(const Listed& listed) const;
    static Listed ListingOf(const EventsPool& pool);
    EventsPool NewPool() const;
    std::deque<Listed>::iterator Find(const EventsPool& pool);

    std::filesystem::path folder;
    std::size_t maxPools;
    std::deque<Listed> pools;

    /// The name of the newest pool's file while it takes new events; empty when the next one must start another.
    std::string current;
};

} // namespace fizzmere::analytics
