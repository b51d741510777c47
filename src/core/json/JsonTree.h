#pragma once

#include "core/Any.h"
#include "core/OrderedMap.h"

#include <initializer_list>

// A value of a JSON tree is an Any: none, bool, int32, uint32, int64, float, double, text, a JsonMap or a JsonList.
// Maps and lists are shared by reference.
namespace fizzmere {

class JsonList;

/// A JSON object, which keeps its keys in insertion order. A small map is searched key by key; a larger one keeps an
/// index by hash, so that most maps of a tree cost one block for their entries and nothing more.
class JsonMap final : public Object
{
public:
    using Entry = std::pair<std::string, Any>;
    using Entries = std::vector<Entry>;

    /// `JsonMap::Of({{"level", 3}, {"name", "Ada"}})`
    static Ref<JsonMap> Of(std::initializer_list<std::pair<std::string, Any>> entries);

    JsonMap();
    ~JsonMap() override;

    std::size_t Count() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::vector<std::string> Keys() const;

    /// Null when the key is absent. Valid until the map changes.
    const Any* Find(std::string_view key) const;

    /// None when the key is absent.
    const Any& Get(std::string_view key) const;

    // These give the fallback, or an empty handle, when the key is absent or holds another kind of value.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    Ref<JsonMap> GetMap(std::string_view key) const;
    Ref<JsonList> GetList(std::string_view key) const;

    /// A key that is already there keeps its place.
    void Set(std::string key, Any value);

    /// Throws when the key is already there.
    void Add(std::string key, Any value);
    bool Remove(std::string_view key);
    void Clear();
    void Reserve(std::size_t count);

    /// A new map that shares the nested maps and lists; see DeepCopyJson.
    Ref<JsonMap> ShallowCopy() const;

    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }

    /// Compact JSON text.
    std::string ToString() const override;

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    std::size_t IndexOf(std::string_view key) const;
    void Index(std::size_t position);
    void Reindex(std::size_t capacity);

    Entries entries;

    /// Empty while the map is small. Otherwise a table of a power of two slots, at most half in use, each the position
    /// of an entry plus one, or 0 when free; probed in order from the key's hash.
    std::vector<std::uint32_t> slots;
};

/// A JSON array.
class JsonList final : public Object
{
public:
    /// `JsonList::Of({1, "two"})`
    static Ref<JsonList> Of(std::vector<Any> items);

    /// From any range of values that an Any can hold.
    template <class Range>
    static Ref<JsonList> From(const Range& values)
    {
        return Of(std::vector<Any>(std::begin(values), std::end(values)));
    }

    std::size_t Count() const { return items.size(); }
    bool IsEmpty() const { return items.empty(); }

    /// Throws for an index out of range, as do the typed readers.
    const Any& Get(std::size_t index) const;

    // These give the fallback, or an empty handle, when the element is another kind of value.
    std::string GetString(std::size_t index, std::string_view fallback = {}) const;
    Ref<JsonMap> GetMap(std::size_t index) const;

    void Add(Any value);

    std::vector<Any>& Items() { return items; }
    const std::vector<Any>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    /// Compact JSON text.
    std::string ToString() const override;

private:
    std::vector<Any> items;
};

// Empty when the value is something else.
Ref<JsonMap> AsJsonMap(const Any& value);
Ref<JsonList> AsJsonList(const Any& value);

/// A number of any kind as the nearest integer, halves to even. Nothing for other values and beyond 64 bits.
std::optional<std::int64_t> AsJsonInteger(const Any& value);

Any DeepCopyJson(const Any& value);

/// Equal content: numbers compare by value whatever their kind, and the order of keys does not matter.
bool JsonEquals(const Any& a, const Any& b);

} // namespace fizzmere
