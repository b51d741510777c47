/*
 * Converts containers by handing each element to the encoder of its declared type, and the content
 * of an Any to the encoder of its actual type. Lists and dictionaries check each element before
 * writing it, so that an object which could not be read back fails at once. Reading checks the
 * kind of the tree value, empties the target and then adds the elements one by one.
 */
#include "runtime/json/ContainerEncoders.h"

#include "core/types/Type.h"
#include "runtime/json/EncoderRepository.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonException.h"

namespace fizzmere::runtime {
namespace {

// Only a reference can point to a class derived from the declared one, so other elements pass, as
// do null references and objects of exactly the declared class.
void ValidatePolymorphism(ValueRef element)
{
    if (element.GetType().Kind() != TypeKind::Reference)
        return;
    const ValueRef object = Contents(element);
    if (!object || !object.GetType().IsSubclassOf(element.GetType().Referent()))
        return;

    const Type& derived = object.GetType();
    if (!derived.FindAttribute<JsonTypeAttribute>() &&
        !derived.FindAttribute<JsonOmitValidatingPolymorphismAttribute>())
        throw JsonException("Attempting to serialize a derived class without a JsonType attribute or "
                            "JsonOmitValidation attribute! This will break during deserialization.");
}

Any EncodeElement(const IEncoder& encoder, ValueRef element)
{
    ValidatePolymorphism(element);
    // Writes a derived object as its own class; plain Encode would use the declared one.
    return encoder.EncodeWithPolymorphism(element);
}

} // namespace

Any OptionalEncoder::Encode(ValueRef value) const
{
    return value.Count() > 0 ? element.Encode(value.At(0)) : Any();
}

void OptionalEncoder::Decode(const Any& tree, ValueRef target) const
{
    // The element encoder decides what counts as no value, since it may refuse more than null.
    if (element.HasValue(tree))
        element.DecodeIntoNew(tree, target.Append());
    else
        target.Clear();
}

Any ListEncoder::Encode(ValueRef value) const
{
    std::vector<Any> items(value.Count());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = EncodeElement(element, value.At(i));
    return JsonList::Of(std::move(items));
}

void ListEncoder::Decode(const Any& tree, ValueRef target) const
{
    // The cast throws for a wrong kind before the target is cleared, so the old items survive that
    // error. An item that throws later leaves the new items before it in place.
    const auto list = CastToJsonList(tree);
    target.Clear();
    if (!list)
        return;
    for (const Any& item : *list)
        element.DecodeIntoNew(item, target.Append());
}

Any DictionaryEncoder::Encode(ValueRef value) const
{
    const auto map = New<JsonMap>();
    map->Reserve(value.Count());
    value.ForEachEntry([&](ValueRef entryKey, ValueRef entryValue) {
        // JSON names are text, so the number key 7 is written as "7".
        map->Set(entryKey.Get().ToString(), EncodeElement(element, entryValue));
    });
    return map;
}

void DictionaryEncoder::Decode(const Any& tree, ValueRef target) const
{
    const auto map = CastToJsonMap(tree);
    target.Clear();
    if (!map)
        return;
    const Variable entryKey(target.GetType().Key());
    for (const auto& [name, item] : *map)
    {
        // One key place serves all entries, so it is new only for the first. Decode replaces the
        // previous key, where DecodeIntoNew would expect a fresh place.
        key.Decode(name, entryKey.Place());
        element.DecodeIntoNew(item, target.Insert(entryKey.Place().Get()));
    }
}

Any AnyEncoder::Encode(ValueRef value) const
{
    const ValueRef held = Contents(value);
    // An empty Any is written as null, while a held value whose type has no encoder throws.
    return held ? repository.Require(held.GetType()).Encode(held) : Any();
}

void AnyEncoder::Decode(const Any& tree, ValueRef target) const
{
    target.Set(tree);
}

} // namespace fizzmere::runtime
