/*
 * Keeps a JSON object as a vector of entries in insertion order, adds a hash table of positions
 * once it holds or reserves more than eight keys, and converts, copies and compares the values of
 * a tree. Key lookups go through IndexOf, and Set is the one place that appends an entry, so it
 * also decides when the table grows. The table refers to entries by position, so a change that
 * shifts entries must rebuild it. DeepCopyJson and JsonEquals walk a tree by recursion.
 */
#include "core/json/JsonTree.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/math/Scalar.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace fizzmere {
namespace {

/// Both classes are final, so comparing types does what a much slower dynamic_cast would.
template <class T>
Ref<T> AsExactly(const Any& value)
{
    Object* object = value.AsObject();
    return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}

int IntOr(const Any& value, int fallback)
{
    // Rounds before the range check: a stored 2.6 gives 3, while 3000000000 does not fit an int
    // and gives the fallback.
    const auto number = AsJsonInteger(value);
    return number && std::in_range<int>(*number) ? static_cast<int>(*number) : fallback;
}

} // namespace

JsonMap::JsonMap() = default;
JsonMap::~JsonMap() = default;

Ref<JsonMap> JsonMap::Of(std::initializer_list<std::pair<std::string, Any>> entries)
{
    auto map = New<JsonMap>();
    // Goes through Set, so a repeated key keeps its first place and takes its last value.
    for (const auto& [key, value] : entries)
        map->Set(key, value);
    return map;
}

std::vector<std::string> JsonMap::Keys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

namespace {

/// Beyond this many keys, a map keeps an index.
constexpr std::size_t smallMap = 8;

std::size_t HashOf(std::string_view key)
{
    return std::hash<std::string_view>()(key);
}

} // namespace

std::size_t JsonMap::IndexOf(std::string_view key) const
{
    if (slots.empty())
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key)
                return i;
        return npos;
    }
    // The size is a power of two, so the mask does the work of a remainder. The probe needs no end
    // condition, since at least half of the slots are free and a free one stops it.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask)
    {
        if (slots[slot] == 0)
            return npos;
        // Different keys can share a run of slots, so the key itself has to match, not just its
        // hash.
        if (entries[slots[slot] - 1].first == key)
            return slots[slot] - 1;
    }
}

// Enters one entry in the table. The key must not be there yet, and a slot must be free, or the
// probe would not end.
void JsonMap::Index(std::size_t position)
{
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = HashOf(entries[position].first) & mask;
    while (slots[slot] != 0)
        slot = (slot + 1) & mask;
    slots[slot] = static_cast<std::uint32_t>(position + 1);
}

// Builds the table anew for `capacity` keys, or drops it when so few need none. The capacity must
// not be below the number of entries unless the map is small. For 9 keys the size doubles from 16
// to 32, the first power of two that is at least 18.
void JsonMap::Reindex(std::size_t capacity)
{
    if (capacity <= smallMap)
    {
        slots.clear();
        return;
    }
    std::size_t size = 16;
    while (size < capacity * 2)
        size *= 2;
    slots.assign(size, 0);
    for (std::size_t i = 0; i < entries.size(); ++i)
        Index(i);
}

const Any* JsonMap::Find(std::string_view key) const
{
    const std::size_t position = IndexOf(key);
    return position == npos ? nullptr : &entries[position].second;
}

const Any& JsonMap::Get(std::string_view key) const
{
    // Static, so that the reference handed out for an absent key stays valid.
    static const Any none;
    const Any* value = Find(key);
    return value ? *value : none;
}

std::string JsonMap::GetString(std::string_view key, std::string_view fallback) const
{
    return Get(key).GetOr(std::string(fallback));
}

bool JsonMap::GetBool(std::string_view key, bool fallback) const
{
    return Get(key).GetOr(fallback);
}

int JsonMap::GetInt(std::string_view key, int fallback) const
{
    return IntOr(Get(key), fallback);
}

Ref<JsonMap> JsonMap::GetMap(std::string_view key) const
{
    return AsJsonMap(Get(key));
}

Ref<JsonList> JsonMap::GetList(std::string_view key) const
{
    return AsJsonList(Get(key));
}

void JsonMap::Set(std::string key, Any value)
{
    if (const std::size_t position = IndexOf(key); position != npos)
    {
        // Key and position stay the same, so the table needs no change.
        entries[position].second = std::move(value);
        return;
    }
    // Slots hold the position plus one in 32 bits, so the count must stay below what they can
    // express.
    if (entries.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
        throw Error(ErrorKind::Overflow, "A JSON object cannot hold more keys.");
    entries.emplace_back(std::move(key), std::move(value));
    // The ninth key creates a table of 32 slots. Keys up to the sixteenth are then entered one by
    // one, and the seventeenth, with 34 > 32, leads to a rebuild with 64.
    if (slots.empty() ? entries.size() > smallMap : entries.size() * 2 > slots.size())
        Reindex(entries.size());
    else if (!slots.empty())
        Index(entries.size() - 1);
}

void JsonMap::Add(std::string key, Any value)
{
    if (Contains(key))
        throw Error(ErrorKind::DuplicateKey, fmt::format("The map already has the key \"{}\".", key));
    Set(std::move(key), std::move(value));
}

bool JsonMap::Remove(std::string_view key)
{
    const std::size_t position = IndexOf(key);
    if (position == npos)
        return false;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing moves each later entry down by one, which makes their stored positions stale. A map
    // without a table passes 0 and stays without one.
    Reindex(slots.empty() ? 0 : entries.size());
    return true;
}

void JsonMap::Clear()
{
    entries.clear();
    slots.clear();
}

void JsonMap::Reserve(std::size_t count)
{
    entries.reserve(count);
    // A table sized ahead spares the rebuilds while filling: 100 keys get 256 slots, enough for
    // 128 entries.
    if (count > smallMap && count * 2 > slots.size())
        Reindex(count);
}

Ref<JsonMap> JsonMap::ShallowCopy() const
{
    auto copy = New<JsonMap>();
    copy->entries = entries;
    // Slots hold positions, not pointers, so they fit the copied entries as they are.
    copy->slots = slots;
    return copy;
}

std::string JsonMap::ToString() const
{
    return WriteJson(this);
}

Ref<JsonList> JsonList::Of(std::vector<Any> items)
{
    auto list = New<JsonList>();
    list->items = std::move(items);
    return list;
}

const Any& JsonList::Get(std::size_t index) const
{
    return At(items, index);
}

std::string JsonList::GetString(std::size_t index, std::string_view fallback) const
{
    return Get(index).GetOr(std::string(fallback));
}

Ref<JsonMap> JsonList::GetMap(std::size_t index) const
{
    return AsJsonMap(Get(index));
}

void JsonList::Add(Any value)
{
    items.push_back(std::move(value));
}

std::string JsonList::ToString() const
{
    return WriteJson(this);
}

Ref<JsonMap> AsJsonMap(const Any& value)
{
    return AsExactly<JsonMap>(value);
}

Ref<JsonList> AsJsonList(const Any& value)
{
    return AsExactly<JsonList>(value);
}

std::optional<std::int64_t> AsJsonInteger(const Any& value)
{
    // Read exactly, since a double would round it: 9007199254740993 would become 9007199254740992.
    if (const auto* exact = value.TryGet<std::int64_t>())
        return *exact;
    constexpr double limit = 0x1p63;
    const auto number = value.AsNumber();
    // The lower bound is included and the upper is not, because -2^63 fits an int64 and 2^63 does
    // not. NaN fails both comparisons and gives nothing.
    if (number && *number >= -limit && *number < limit)
        return RoundToInt<std::int64_t>(*number);
    return std::nullopt;
}

// Recursion ends at values that are neither map nor list, so the tree must not contain itself. A
// map that is reached by two paths becomes two separate maps.
Any DeepCopyJson(const Any& value)
{
    if (const auto map = AsJsonMap(value))
    {
        auto copy = New<JsonMap>();
        for (const auto& [key, member] : *map)
            copy->Set(key, DeepCopyJson(member));
        return copy;
    }
    if (const auto list = AsJsonList(value))
    {
        auto copy = New<JsonList>();
        for (const Any& item : *list)
            copy->Add(DeepCopyJson(item));
        return copy;
    }
    return value;
}

bool JsonEquals(const Any& a, const Any& b)
{
    if (const auto left = AsJsonMap(a), right = AsJsonMap(b); left && right)
    {
        // Keys are unique within a map, so equal counts and each left key found on the right mean
        // the same set of keys. Contains is needed because Get gives none for an absent key, which
        // would equal a null member.
        return left->Count() == right->Count() && std::ranges::all_of(left->Keys(), [&](const std::string& key) {
                   return right->Contains(key) && JsonEquals(left->Get(key), right->Get(key));
               });
    }
    if (const auto left = AsJsonList(a), right = AsJsonList(b); left && right)
        return std::ranges::equal(left->Items(), right->Items(), JsonEquals);
    // Both comparisons are needed across kinds: 0.5 and 0 round to the same integer but differ as
    // doubles, while large int64 values can differ and still share a double.
    if (a.AsNumber() && a.GetType() != b.GetType())
        return a.AsNumber() == b.AsNumber() && AsJsonInteger(a) == AsJsonInteger(b);
    return a == b;
}

} // namespace fizzmere
