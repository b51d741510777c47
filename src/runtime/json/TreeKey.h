#pragma once

#include "core/Any.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fizzmere::runtime {

/// A key of a tree's compact JSON text, made without printing it: numbers are taken as their bytes, and text, names
/// and counts as they are. Two trees whose keys are equal print the same text, so a saved part whose key has not
/// changed need not be printed again. Values that are neither JSON kinds nor numbers are taken by their text.
///
/// A codec may also key a value straight from its members, without making its tree (JsonSerializer::AddKey): such a
/// key holds every value that the tree is made from, each with its kind and every list with its count, so that equal
/// keys of one declared type still mean equal texts. It is compared only with keys made the same way.
class TreeKey
{
public:
    /// Replaces the key with that of the tree. The room stays for the next.
    void Make(const Any& tree)
    {
        Clear();
        Add(tree);
    }

    void Clear() { size = 0; }

    std::string_view View() const { return {bytes.data(), size}; }

    /// Appends the tree's key.
    void Add(const Any& tree);

    /// A letter that tells what follows, such as the start of a record or an absent value.
    void AddMark(char mark) { AddBytes(mark); }
    void AddCount(std::size_t count) { AddBytes(count); }
    void AddText(std::string_view text);

    /// A plain value as its bytes.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void AddBytes(const T& value)
    {
        AddRaw(&value, sizeof(value));
    }

private:
    void AddRaw(const void* data, std::size_t count)
    {
        if (size + count > bytes.size())
            bytes.resize(std::max(2 * bytes.size(), size + count + 256));
        std::memcpy(bytes.data() + size, data, count);
        size += count;
    }

    std::vector<char> bytes;
    std::size_t size = 0;
};

} // namespace fizzmere::runtime
