/*
 * Runs the conversions behind the serializer's templates, with one set of encoders and codecs for
 * the whole process. Writing first looks through references, optionals and Any to the actual
 * value, then prefers a registered codec to the encoder of its type. Reading prefers a codec too,
 * and passes null to neither. Apply is the exception: it fills an existing instance through its
 * member table without asking for codecs.
 */
#include "runtime/json/JsonSerializer.h"

#include "runtime/json/EncoderRepository.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/ObjectEncoder.h"
#include "runtime/json/OverrideMethods.h"
#include "runtime/json/TreeKey.h"

namespace fizzmere::runtime {
namespace {

struct Shared
{
    EncoderRepository encoders;
    OverrideMethods overrides;
};

/// Never destroyed: a worker may still be decoding while the process exits.
Shared& State()
{
    static Shared& state = *new Shared;
    return state;
}

/// The nearest class without a type id of its own, through which the object will be read back.
const Type& GetBaseSerializationType(const Type& type)
{
    // If a class with an id derives from one without, the base is returned. A class without its
    // own id returns itself, and a root class ends the climb even if it has one.
    return type.FindOwnAttribute<JsonTypeAttribute>() && type.Base() ? GetBaseSerializationType(*type.Base()) : type;
}

} // namespace

Any JsonSerializer::HashtableToObject(const Type& type, const Any& tree)
{
    if (tree.IsNone())
        return {};
    // Codecs are looked up by the class itself, so Ref<T> finds the codec of T.
    if (const DecodeMethod* codec = State().overrides.TryGetOverrideDecodeMethod(type.Referent()))
        return (*codec)(tree);

    const IEncoder& encoder = State().encoders.Require(type);
    if (!encoder.HasValue(tree))
        return {};
    // An object class is decoded into an empty Any, other types into a place of their own. Both
    // are new, as DecodeIntoNew requires.
    const Variable result(type.Referent().IsObject() ? TypeOf<Any>() : type);
    encoder.DecodeIntoNew(tree, result.Place());
    return result.Place().Get();
}

void JsonSerializer::RegisterOverrideEncoders(Ref<IOverrideMethodsContainer> container)
{
    State().overrides.RegisterMethods(std::move(container));
}

EncoderRepository& JsonSerializer::GetEncoderRepository()
{
    return State().encoders;
}

Any JsonSerializer::EncodeObjectIntermediate(ValueRef value)
{
    const ValueRef instance = Contents(value);
    if (!instance)
        return {};
    if (const EncodeMethod* codec = State().overrides.TryGetOverrideEncodeMethod(instance.GetType()))
        return (*codec)(instance);
    // Starting from the encoder of the base class makes the object's own class differ from the
    // declared one, which is how its type id gets written.
    return State().encoders.Require(GetBaseSerializationType(instance.GetType())).EncodeWithPolymorphism(instance);
}

Any JsonSerializer::Write(ValueRef value)
{
    const ValueRef instance = Contents(value);
    if (!instance)
        return {};
    if (const EncodeMethod* codec = State().overrides.TryGetOverrideEncodeMethod(instance.GetType()))
        return (*codec)(instance);
    // Takes the encoder of the object's own class and plain Encode, so no "_type_" appears at the
    // top.
    return State().encoders.Require(instance.GetType()).Encode(instance);
}

void JsonSerializer::AddKeyOf(ValueRef value, TreeKey& key)
{
    const ValueRef instance = Contents(value);
    if (instance)
        if (const KeyMethod* codec = State().overrides.TryGetOverrideKeyMethod(instance.GetType()))
            return (*codec)(instance, key);
    // Values without a key codec are keyed by their whole tree, which an encode codec may still
    // make. An empty value adds the key of null.
    key.Add(Write(value));
}

void JsonSerializer::Read(const Any& tree, ValueRef result)
{
    if (tree.IsNone())
        return;
    // The codec is chosen by the type inside the result, but the encoder by the result's own type.
    // An optional thus gets OptionalEncoder, which leaves it empty when the tree holds no value,
    // so no check is needed here.
    if (const DecodeMethod* codec = State().overrides.TryGetOverrideDecodeMethod(result.GetType().Element()))
        result.Set((*codec)(tree));
    else
        State().encoders.Require(result.GetType()).DecodeIntoNew(tree, result);
}

bool JsonSerializer::Apply(ValueRef target, const Ref<JsonMap>& map)
{
    if (!map)
        return false;
    // With a map, the target must hold an object or record, because its actual class selects the
    // members to fill. The encoder is temporary, but its member tables come from the shared cache.
    const ValueRef instance = Contents(target);
    ObjectEncoder(instance.GetType(), State().encoders.GetTypeInfoCache()).Apply(*map, instance);
    return true;
}

} // namespace fizzmere::runtime
