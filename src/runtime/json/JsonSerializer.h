#pragma once

#include "core/json/JsonText.h"
#include "core/types/ValueRef.h"

// Turns described types into JSON and back.

namespace fizzmere::runtime {

class EncoderRepository;
class IOverrideMethodsContainer;
class TreeKey;

/// A decoded T, or nothing: Ref<T> for an Object class, std::optional<T> for a record, list or scalar.
template <class T>
using Decoded = std::conditional_t<fizzmere::detail::ObjectClass<T>, Ref<T>,
                                   std::conditional_t<fizzmere::detail::Handle<T>, T, std::optional<T>>>;

/// Turns described types into JSON and back by their JsonSerializable members; see "JSON" in docs/architecture.md.
///
/// A value to write may be a record, a container, an object, a Ref, an Any or a ValueRef. Malformed text decodes to
/// nothing, while a value of the wrong kind throws. Any thread may call it.
class JsonSerializer
{
public:
    /// An object with a type id of its own is written with "_type_".
    template <class T>
    static std::string Encode(const T& value, bool prettyPrint = false, int indent = 0)
    {
        return WriteJson(EncodeObjectIntermediate(PlaceOf(value)), prettyPrint, indent);
    }

    template <class T>
    static Decoded<T> Decode(std::string_view text)
    {
        return HashtableToObject<T>(ParseJson(text));
    }
    static Any Decode(const Type& type, std::string_view text) { return HashtableToObject(type, ParseJson(text)); }

    /// Decodes a tree value, usually a JsonMap.
    template <class T>
    static Decoded<T> HashtableToObject(const Any& tree)
    {
        Decoded<T> result;
        Read(tree, ValueRef::Of(result));
        return result;
    }
    static Any HashtableToObject(const Type& type, const Any& tree);

    /// Fills an existing object or record, whose other members keep their values. False when there is no map.
    template <class T>
    static bool ApplyHashtableToObject(T&& target, const Ref<JsonMap>& map)
    {
        return Apply(PlaceOf(target), map);
    }

    /// The tree of an object or record, without "_type_" at the top.
    template <class T>
    static Ref<JsonMap> ObjectToHashtable(const T& value)
    {
        return SerializeProperty(value).template Get<Ref<JsonMap>>();
    }

    /// Like ObjectToHashtable, for values of any kind.
    template <class T>
    static Any SerializeProperty(const T& value)
    {
        return Write(PlaceOf(value));
    }

    /// Appends a key of the value's tree to `key` (see TreeKey): equal keys of one type mean equal texts. A codec keys
    /// its class without making the tree; the hooks that the encoding runs before the members run here too.
    template <class T>
    static void AddKey(const T& value, TreeKey& key)
    {
        AddKeyOf(PlaceOf(value), key);
    }

    /// T is the element as the list holds it, such as Ref<ShopItem>. No list gives an empty one.
    template <class T>
    static std::vector<T> ArrayListToGenericList(const Ref<JsonList>& list)
    {
        return HashtableToObject<std::vector<T>>(list).value_or(std::vector<T>());
    }

    /// Replaces the codecs registered before.
    static void RegisterOverrideEncoders(Ref<IOverrideMethodsContainer> container);

    /// For codecs and loaders that convert single members or walk the member tables.
    static EncoderRepository& GetEncoderRepository();

private:
    template <class T>
    static ValueRef PlaceOf(const T& value)
    {
        if constexpr (std::is_same_v<T, ValueRef>)
            return value;
        else if constexpr (std::is_pointer_v<T>)
            return value ? ValueRef::Of(*value) : ValueRef();
        else
            return ValueRef::Of(value);
    }

    static Any EncodeObjectIntermediate(ValueRef value);
    static Any Write(ValueRef value);
    static void AddKeyOf(ValueRef value, TreeKey& key);

    /// `result` is an empty Decoded<T>.
    static void Read(const Any& tree, ValueRef result);
    static bool Apply(ValueRef target, const Ref<JsonMap>& map);
};

} // namespace fizzmere::runtime
