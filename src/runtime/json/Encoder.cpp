/*
 * Holds the helpers that the encoders share: casts that let null through but reject other wrong
 * kinds, a view of what a place really holds, and a reset to the default value. Error messages
 * name only the kind of a value, never its content.
 */
#include "runtime/json/Encoder.h"

#include "core/Error.h"
#include "core/types/Type.h"

#include <fmt/format.h>

namespace fizzmere::runtime {
namespace {

std::string_view KindName(const Any& tree)
{
    if (tree.IsNone())
        return "null";
    if (tree.AsNumber())
        return "a number";
    if (tree.Is<bool>())
        return "a boolean";
    if (tree.Is<std::string>())
        return "a text";
    if (AsJsonMap(tree))
        return "an object";
    return AsJsonList(tree) ? "an array" : "a value that is not JSON";
}

} // namespace

void ThrowWrongJsonKind(const Any& tree, std::string_view expected)
{
    throw Error(ErrorKind::InvalidCast, fmt::format("Expected {} but found {}.", expected, KindName(tree)));
}

Ref<JsonMap> CastToJsonMap(const Any& tree)
{
    auto map = AsJsonMap(tree);
    // Null also gives no map, so it is told apart here: null returns a null Ref, while the number
    // 5 throws "Expected an object but found a number."
    if (!map && !tree.IsNone())
        ThrowWrongJsonKind(tree, "an object");
    return map;
}

Ref<JsonList> CastToJsonList(const Any& tree)
{
    auto list = AsJsonList(tree);
    if (!list && !tree.IsNone())
        ThrowWrongJsonKind(tree, "an array");
    return list;
}

ValueRef Contents(ValueRef place)
{
    if (!place)
        return {};
    switch (place.GetType().Kind())
    {
    case TypeKind::Any: return ValueRef::Inside(place.As<Any>());
    case TypeKind::Reference: return ValueRef::Inside(place.Get());
    // An optional may itself hold a reference or an Any, so its element is looked through as well:
    // an optional Ref leads to the object, and an empty optional to no place.
    case TypeKind::Optional: return place.Count() > 0 ? Contents(place.At(0)) : ValueRef();
    default: return place;
    }
}

void ResetToDefault(ValueRef place)
{
    // The temporary Variable lives until the statement ends, so its place stays valid during the
    // copy.
    place.CopyFrom(Variable(place.GetType()).Place());
}

} // namespace fizzmere::runtime
