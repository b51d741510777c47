#pragma once

#include "core/Any.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace fizzmere::player_state {

/// A key of a tree's compact JSON text, made without printing it: numbers are taken as their bytes, and text, names
/// and counts as they are. Two trees whose keys are equal print the same text, so a saved part whose key has not
/// changed need not be printed again. Values that are neither JSON kinds nor numbers are taken by their text.
class TreeKey
{
public:
    /// Replaces the key with that of the tree. The room stays for the next.
    void Make(const Any& tree)
    {
        size = 0;
        Add(tree);
    }

    std::string_view View() const { return {bytes.data(), size}; }

private:
    void Add(const Any& tree);
    void AddText(std::string_view text);

    template <class T>
    void AddBytes(const T& value)
    {
        AddRaw(&value, sizeof(value));
    }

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

} // namespace fizzmere::player_state
