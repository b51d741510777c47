/*
 * Turns a JSON-like tree into a compact byte string by walking it recursively and appending to the
 * caller's key. Each value starts with a mark of its kind, and text and containers carry their
 * sizes, so neighbouring values cannot run together. The key holds raw memory bytes and type
 * addresses, so it is good for comparing within one run and not for storing.
 */
#include "player_state/settings/TreeKey.h"

#include "core/json/JsonTree.h"

#include <cstdint>

namespace fizzmere::player_state {
namespace {

template <class T>
void AppendBytes(const T& value, std::string& key)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void AppendText(std::string_view text, std::string& key)
{
    // The length keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise give the
    // same bytes.
    AppendBytes(text.size(), key);
    key.append(text);
}

/// The kind is part of the key, as the int 1 and the float 1 print alike but are not the same value.
template <class T, class... Others>
bool AppendNumber(const Any& value, std::string& key)
{
    if (const T* number = value.TryGet<T>())
    {
        AppendBytes(&TypeOf<T>(), key);
        AppendBytes(*number, key);
        return true;
    }
    // Tries the next type of the list; false means the value holds none of them.
    if constexpr (sizeof...(Others) > 0)
        return AppendNumber<Others...>(value, key);
    else
        return false;
}

} // namespace

void AppendTreeKey(const Any& tree, std::string& key)
{
    if (tree.IsNone())
        key += 'n';
    else if (const auto* text = tree.TryGet<std::string>())
    {
        key += 's';
        AppendText(*text, key);
    }
    else if (const auto* truth = tree.TryGet<bool>())
        key += *truth ? 't' : 'f';
    else if (AppendNumber<int, std::int64_t, double, float, unsigned, std::uint64_t, long long, unsigned long long,
                          short, unsigned short, signed char, unsigned char, char>(tree, key))
        ;
    else if (const auto map = AsJsonMap(tree))
    {
        key += '{';
        AppendBytes(map->Count(), key);
        for (const auto& [name, value] : *map)
        {
            AppendText(name, key);
            AppendTreeKey(value, key);
        }
    }
    else if (const auto list = AsJsonList(tree))
    {
        key += '[';
        // With the count in front, [[1], 2] and [[1, 2]] get different keys without a closing
        // mark.
        AppendBytes(list->Count(), key);
        for (const Any& value : *list)
            AppendTreeKey(value, key);
    }
    else
    {
        key += 'x';
        AppendBytes(tree.GetType(), key);
        AppendText(tree.ToString(), key);
    }
}

} // namespace fizzmere::player_state
