/*
 * Flattens a JSON tree depth first into bytes that can be compared in place of its printed text. A
 * value starts with a mark of its kind, and text, maps and lists carry their length or count ahead
 * of their contents, so neighbouring values cannot run together. Add calls itself for the values
 * of maps and lists, and falls back to the text of whatever it has no form for.
 */
#include "runtime/json/TreeKey.h"

#include "core/json/JsonTree.h"

#include <array>
#include <cstdint>
#include <typeinfo>

namespace fizzmere::runtime {
namespace {

struct Number
{
    const Type* type;
    std::size_t size;
};

template <class... T>
std::array<Number, sizeof...(T)> NumberKinds()
{
    return {Number{&TypeOf<T>(), sizeof(T)}...};
}

/// Told apart by the value's type alone: a tree holds many values, and most are numbers, text or maps.
const auto& Numbers()
{
    // Some of these names can mean one type, such as std::int64_t and long long on some platforms.
    // A repeated entry changes nothing, as the first match is taken and the size is the same.
    static const auto numbers =
        NumberKinds<int, std::int64_t, double, float, unsigned, std::uint64_t, long long, unsigned long long, short,
                    unsigned short, signed char, unsigned char, char>();
    return numbers;
}

} // namespace

void TreeKey::AddText(std::string_view text)
{
    // With the length in front, "ab" then "c" and "a" then "bc" give different keys.
    AddBytes(text.size());
    AddRaw(text.data(), text.size());
}

void TreeKey::Add(const Any& tree)
{
    static const Type& text = TypeOf<std::string>();
    static const Type& truth = TypeOf<bool>();
    static const Type& object = TypeOf<Object>();

    const Type* type = tree.GetType();
    if (!type)
        return AddBytes('n');
    if (type == &text)
    {
        AddBytes('s');
        return AddText(*static_cast<const std::string*>(tree.Data()));
    }
    if (type == &truth)
        return AddBytes(*static_cast<const bool*>(tree.Data()) ? 't' : 'f');
    if (type == &object)
    {
        const Object& held = *tree.AsObject();
        // Compares the exact class, so any other object, even one derived from JsonMap, goes on to
        // the text form at the end.
        if (typeid(held) == typeid(JsonMap))
        {
            const auto& map = static_cast<const JsonMap&>(held);
            AddBytes('{');
            AddBytes(map.Count());
            for (const auto& [name, value] : map)
            {
                AddText(name);
                Add(value);
            }
            return;
        }
        if (typeid(held) == typeid(JsonList))
        {
            const auto& list = static_cast<const JsonList&>(held);
            AddBytes('[');
            AddBytes(list.Count());
            for (const Any& value : list)
                Add(value);
            return;
        }
    }
    else
    {
        // The kind is part of the key, as the int 1 and the float 1 print alike but are not the same value.
        for (const Number& number : Numbers())
            if (type == number.type)
            {
                AddBytes('v');
                // The address of the Type stands for the kind, so a key has meaning only within
                // the running process. With 8-byte pointers and a 4-byte int, the int 1 takes 1 +
                // 8 + 4 = 13 bytes.
                AddBytes(type);
                return AddRaw(tree.Data(), number.size);
            }
    }
    AddBytes('x');
    AddBytes(type);
    AddText(tree.ToString());
}

} // namespace fizzmere::runtime
