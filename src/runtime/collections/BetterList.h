#pragma once

#include "core/Checked.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace fizzmere::runtime {

/// A list, and a stack, for code that runs every frame: it starts with room for 32 and keeps its storage when cleared.
///
/// Unlike a vector it may change while it is iterated: added elements are reached, removed ones shift the rest.
/// Positions are checked.
template <class T>
class BetterList
{
public:
    class Iterator
    {
    public:
        explicit Iterator(const BetterList& list) : list(&list) {}

        /// A copy, which stays valid whatever the loop's body does to the list.
        T operator*() const { return (*list)[position]; }
        void operator++() { ++position; }
        bool operator==(std::default_sentinel_t) const { return position >= list->Size(); }

    private:
        const BetterList* list;
        int position = 0;
    };

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    int Size() const { return static_cast<int>(buffer.size()); }
    int Capacity() const { return static_cast<int>(buffer.capacity()); }
    bool IsEmpty() const { return buffer.empty(); }

    T& operator[](int position) { return At(buffer, position); }
    const T& operator[](int position) const { return At(buffer, position); }
    T& Last() { return (*this)[Size() - 1]; }
    const T& Last() const { return (*this)[Size() - 1]; }

    void Add(T item)
    {
        if (buffer.size() == buffer.capacity())
            buffer.reserve(std::max(MinimumCapacity, 2 * buffer.size()));
        buffer.push_back(std::move(item));
    }

    /// The items must not be this list itself.
    template <class Items>
    void AddRange(const Items& items)
    {
        for (const auto& item : items)
            Add(item);
    }

    template <class Items>
    void InsertRange(const Items& items, int index)
    {
        const int formerSize = Size();
        if (index < 0 || index > formerSize)
            ThrowIndexOutOfRange(DiagnosticName<BetterList>(), index, buffer.size());
        AddRange(items);
        std::rotate(buffer.begin() + index, buffer.begin() + formerSize, buffer.end());
    }

    void Push(T item) { Add(std::move(item)); }
    const T& Peek() const { return Last(); }

    T Pop()
    {
        T item = std::move(Last());
        buffer.pop_back();
        return item;
    }

    /// Removes the first occurrence and tells whether there was one.
    bool Remove(const T& item)
    {
        const auto found = std::find(buffer.begin(), buffer.end(), item);
        if (found == buffer.end())
            return false;
        buffer.erase(found);
        return true;
    }

    /// An index beyond the end is ignored; a negative one is an error.
    void RemoveAt(int index)
    {
        if (index < 0)
            ThrowIndexOutOfRange(DiagnosticName<BetterList>(), index, buffer.size());
        if (index < Size())
            buffer.erase(buffer.begin() + index);
    }

    template <class Equal = std::equal_to<>>
    bool Contains(const T& item, Equal equal = {}) const
    {
        return std::any_of(buffer.begin(), buffer.end(), [&](const T& element) { return equal(element, item); });
    }

    void Clear() { buffer.clear(); }

    /// Empties the list and gives its storage back.
    void Release() { buffer = std::vector<T>(); }

    /// The list's own storage, trimmed to fit.
    const std::vector<T>& ToArray()
    {
        buffer.shrink_to_fit();
        return buffer;
    }

private:
    static constexpr std::size_t MinimumCapacity = 32;

    std::vector<T> buffer;
};

} // namespace fizzmere::runtime
