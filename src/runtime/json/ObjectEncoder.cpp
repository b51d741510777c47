/*
 * Turns an instance of a reflected class or record into a JSON map and back, by walking a table of
 * marked members keyed by JSON name. Encoding goes through Write, which picks the table of the
 * declared or of the runtime type and asks each member's own encoder for its tree. Decoding a
 * class goes through ReadObject, which creates the instance that the type id asks for, while a
 * record is filled in place by Apply. Objects with the callback interface are told before their
 * members are read and after they are set.
 */
#include "runtime/json/ObjectEncoder.h"

#include "core/Error.h"
#include "runtime/json/JsonAttributes.h"

#include <fmt/format.h>

namespace fizzmere::runtime {
namespace {

IJsonSerializationCallback* CallbackOf(ValueRef instance)
{
    // A plain record is not an Object, so it gives null here and gets no callbacks.
    return instance.GetType().IsObject() ? dynamic_cast<IJsonSerializationCallback*>(&instance.As<Object>()) : nullptr;
}

Any EncodeMember(const PropertyMetadata& metadata, ValueRef instance)
{
    const auto encode = [&](ValueRef value) {
        return metadata.isPolymorphic ? metadata.encoder->EncodeWithPolymorphism(value)
                                      : metadata.encoder->Encode(value);
    };
    const Member& member = *metadata.member;
    if (member.IsField())
        return encode(member.Locate(instance));

    // A member that is not a field has no place to point at, so its value is fetched into a
    // temporary of the member's type first.
    const Variable value(member.GetType());
    value.Place().Set(member.Get(instance));
    return encode(value.Place());
}

void DecodeMember(const PropertyMetadata& metadata, const Any& tree, ValueRef instance)
{
    const Member& member = *metadata.member;
    if (member.IsField())
        return metadata.encoder->Decode(tree, member.Locate(instance));
    if (!member.CanSet())
        return;

    // The setter takes a whole value, so the tree is decoded into a fresh variable. If that
    // throws, the setter has not run and the member keeps its value.
    const Variable value(member.GetType());
    metadata.encoder->DecodeIntoNew(tree, value.Place());
    member.Set(instance, value.Place().Get());
}

} // namespace

ObjectEncoder::ObjectEncoder(const Type& declaredType, TypeInfoCache& typeInfoCache)
    : declaredType(declaredType),
      declaredTypeId(TypeInfoCache::GetTypeIdFromType(declaredType)),
      typeInfoCache(typeInfoCache)
{}

Any ObjectEncoder::Encode(ValueRef value) const
{
    const ValueRef instance = Contents(value);
    return instance ? Write(instance, declaredType) : Any();
}

Any ObjectEncoder::EncodeWithPolymorphism(ValueRef value) const
{
    const ValueRef instance = Contents(value);
    return instance ? Write(instance, instance.GetType()) : Any();
}

void ObjectEncoder::Decode(const Any& tree, ValueRef target) const
{
    // A map may lack keys, so a record that is filled in place must lose its old values first. An
    // object needs no reset, since DecodeIntoNew replaces it whole.
    if (!declaredType.IsObject())
        ResetToDefault(target);
    DecodeIntoNew(tree, target);
}

void ObjectEncoder::DecodeIntoNew(const Any& tree, ValueRef target) const
{
    const auto map = CastToJsonMap(tree);
    if (declaredType.IsObject())
        target.Set(map ? ReadObject(*map) : Any());
    else if (map)
        Apply(*map, target);
}

void ObjectEncoder::Apply(const JsonMap& map, ValueRef instance) const
{
    const MemberTable& members = MembersOf(instance.GetType());
    for (const auto& [key, tree] : map)
    {
        // Keys without a marked member are skipped, which also lets the type id entry pass.
        const auto member = members.find(key);
        if (member == members.end())
            continue;
        try
        {
            DecodeMember(member->second, tree, instance);
        }
        catch (const Error& error)
        {
            // Adds the way to the bad value, except to errors that callers tell apart by their class.
            if (typeid(error) != typeid(Error))
                throw;
            // Nested failures build a path from the outside in: a bad member b of B, held by
            // member a of A, reads "A.a: B.b: ...". The new error is a plain Error again, so the
            // next level out adds its own part.
            throw Error(error.Kind(), fmt::format("{}.{}: {}", instance.GetType().Name(), key, error.Message()));
        }
    }
    if (auto* callback = CallbackOf(instance))
        callback->PostDeserialize();
}

Any ObjectEncoder::Write(ValueRef instance, const Type& writtenAs) const
{
    // Runs before any member is read, so changes that the callback makes to the members are
    // written too.
    if (auto* callback = CallbackOf(instance))
        callback->PreSerialize();

    const MemberTable& members = MembersOf(writtenAs);
    const auto map = New<JsonMap>();
    map->Reserve(members.size());
    if (writtenAs != declaredType)
    {
        // The id is compared as well as the type: a subclass that shares the declared type's id is
        // written without one.
        if (const auto id = TypeInfoCache::GetTypeIdFromType(writtenAs); id != declaredTypeId)
            map->Set(std::string(POLYMORPHISM_TYPE_KEY), id);
    }
    for (const auto& [key, metadata] : members)
    {
        Any tree = EncodeMember(metadata, instance);
        if (!tree.IsNone() || !metadata.omitIfNull)
            map->Set(key, std::move(tree));
    }
    return map;
}

Any ObjectEncoder::ReadObject(const JsonMap& map) const
{
    // The deprecated key wins when a map holds both.
    const Any* id = map.Find(DEPRECATED_POLYMORPHISM_TYPE_KEY);
    if (!id)
        id = map.Find(POLYMORPHISM_TYPE_KEY);
    const Type* type = id ? typeInfoCache.GetType(id->ToString(), declaredType) : &declaredType;
    if (!type)
        return {};

    Any object = type->Create();
    // Casting to void* gives the address of the whole created object, which can differ from that
    // of its Object base. The ValueRef needs it to match the type.
    Apply(map, ValueRef(*type, dynamic_cast<void*>(object.AsObject())));
    return object;
}

const MemberTable& ObjectEncoder::MembersOf(const Type& type) const
{
    if (type != declaredType)
        return typeInfoCache.GetPropertyMetadatas(type);
    // Two threads may both find null here. The cache hands both the same table, so either store
    // leaves the same pointer.
    if (!declaredMembers.load())
        declaredMembers = &typeInfoCache.GetPropertyMetadatas(type);
    return *declaredMembers;
}

} // namespace fizzmere::runtime
