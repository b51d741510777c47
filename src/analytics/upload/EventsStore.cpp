#include "analytics/upload/EventsStore.h"

#include "core/json/JsonText.h"
#include "core/text/Numbers.h"
#include "engine/EngineLog.h"
#include "engine/storage/FileStream.h"
#include "engine/storage/Files.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::analytics {

namespace {

std::int64_t FileTimeNow()
{
    constexpr std::int64_t ticksBefore1601 = 504'911'232'000'000'000;
    return Clock::UtcNow().Ticks() - ticksBefore1601;
}

struct SortedRecords
{
    /// Each followed by its comma.
    std::string intact;
    int damaged = 0;
};

/// Splits a pool's text at the commas between its records and keeps the records that are whole JSON objects.
SortedRecords SortRecords(std::string_view text)
{
    SortedRecords sorted;
    std::size_t start = 0;
    int depth = 0;
    bool inString = false;
    bool isEscaped = false;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const char c = text[at];
        if (inString)
        {
            isEscaped = !isEscaped && c == '\\';
            inString = isEscaped || c != '"';
            continue;
        }
        inString = c == '"';
        depth += c == '{' || c == '[' ? 1 : c == '}' || c == ']' ? -1 : 0;
        if (c != ',' || depth != 0)
            continue;
        const std::string_view record = text.substr(start, at - start);
        if (ParseJson(record).Is<Ref<JsonMap>>())
            sorted.intact.append(record).push_back(',');
        else
            ++sorted.damaged;
        start = at + 1;
    }
    return sorted;
}

/// Keeps what can be sent of a pool that is damaged or was cut off, and says what was wrong; false when nothing is
/// left.
bool Mend(const std::filesystem::path& file, std::string_view text)
{
    const SortedRecords sorted = SortRecords(text);
    if (sorted.intact.size() == text.size())
        return true;
    if (sorted.damaged > 0)
    {
        const std::filesystem::path kept = Files::SetAside(file);
        EngineLog::Warning(fmt::format("The analytics events in '{}' are damaged: {} cannot be read. "
                                       "The file is kept as '{}'.",
                                       file.string(), sorted.damaged, kept.string()));
    }
    else
    {
        EngineLog::Warning(fmt::format("The last analytics event in '{}' was cut off, and is dropped.", file.string()));
    }
    if (sorted.intact.empty())
    {
        Files::Delete(file);
        return false;
    }
    Files::Write(file, sorted.intact);
    return true;
}

} // namespace

EventsPool::EventsPool(std::filesystem::path file)
    : file(std::move(file)), creationTime(TryParse<std::int64_t>(this->file.stem().string()).value_or(0))
{}

Routine EventsPool::ReadTextAsync(std::filesystem::path file, Ref<EnumeratorResult<std::string>> text)
{
    FileStream stream(file, FileMode::Read);
    std::array<char, 1024> chunk;
    while (const std::size_t count = stream.Read(chunk))
    {
        text->value.append(chunk.data(), count);
        co_yield NextFrame;
    }
}

EventsStore::EventsStore(std::filesystem::path folder, std::size_t maxPools)
    : folder(std::move(folder)), maxPools(maxPools)
{}

void EventsStore::Load()
{
    pools.clear();
    current.clear();
    Files::CreateFolder(folder);
    for (const std::filesystem::path& file : Files::List(folder, "*.rawevents"))
    {
        if (Files::Size(file) > 0 && Mend(file, Files::ReadBytes(file)))
            pools.push_back(ListingOf(EventsPool(file)));
        else
            Files::Delete(file);
    }
    std::ranges::stable_sort(pools, {}, &Listed::creationTime);
    if (!pools.empty())
        current = pools.back().name;
}

void EventsStore::AddEvent(std::string_view json)
{
    const bool isOpen = !pools.empty() && pools.back().name == std::exchange(current, {});
    const EventsPool open = isOpen ? PoolOf(pools.back()) : EventsPool({});
    const bool hasRoom = isOpen && !open.isLocked && Files::Size(open.file) <= PoolSizeThreshold;
    const EventsPool pool = hasRoom ? open : NewPool();

    // A write that fails may have left half a record, so the pool stays current only after a whole one. Nor does a
    // new pool count before then, or a full disk would push the stored pools out one by one.
    Files::Append(pool.file, fmt::format("{},", json));
    if (!hasRoom)
        pools.push_back(ListingOf(pool));
    current = pools.back().name;
    if (pools.size() > maxPools)
        RemovePool(PoolOf(pools.front()));
}

std::optional<EventsPool> EventsStore::LockNextReadableEventsPool()
{
    const auto found = std::ranges::find_if(pools, [](const Listed& listed) { return !listed.isLocked; });
    if (found == pools.end())
        return std::nullopt;
    found->isLocked = true;
    return PoolOf(*found);
}

void EventsStore::UnlockPool(const EventsPool& pool)
{
    if (const auto listed = Find(pool); listed != pools.end())
        listed->isLocked = false;
}

void EventsStore::RemovePool(const EventsPool& pool)
{
    Files::Delete(pool.file);
    if (const auto listed = Find(pool); listed != pools.end())
        pools.erase(listed);
}

std::string EventsStore::ConvertToJsonList(std::string_view poolText)
{
    return fmt::format("[{}]", poolText.ends_with(',') ? poolText.substr(0, poolText.size() - 1) : "");
}

EventsPool EventsStore::PoolOf(const Listed& listed) const
{
    EventsPool pool(folder / listed.name);
    pool.isLocked = listed.isLocked;
    return pool;
}

EventsStore::Listed EventsStore::ListingOf(const EventsPool& pool)
{
    return {.name = pool.file.filename().string(), .creationTime = pool.creationTime, .isLocked = pool.isLocked};
}

std::deque<EventsStore::Listed>::iterator EventsStore::Find(const EventsPool& pool)
{
    // Pools are told apart by their files, which all lie in the store's folder.
    const std::string name = pool.file.filename().string();
    return std::ranges::find(pools, name, &Listed::name);
}

EventsPool EventsStore::NewPool() const
{
    // Above the last name even within one tick, or after the clock was set back.
    const std::int64_t name =
        std::max(FileTimeNow() - 1, pools.empty() ? 0 : std::min(pools.back().creationTime, INT64_MAX - 1)) + 1;
    return EventsPool(folder / fmt::format("{}.rawevents", name));
}

} // namespace fizzmere::analytics
