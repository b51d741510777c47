/*
 * Converts between entities and JSON by walking the members that carry a JSON key. ReadEntity
 * picks out the components that the text names, and HashtableToObject fills each through Read,
 * which comes back by way of ReadRecord for nested records and list items. WriteEntity goes the
 * other way through ObjectToHashtable and Write. An empty optional on the reading side means that
 * the member keeps its value.
 */
#include "board/ecs/EntitySerializer.h"

#include "core/json/JsonSerializable.h"
#include "core/json/JsonText.h"
#include "core/text/Numbers.h"
#include "core/types/Type.h"

#include <array>

namespace fizzmere::board {

namespace {

template <class T>
std::optional<Any> ParseLeniently(const std::string& text)
{
    const std::optional<T> number = TryParse<T>(text, NumberStyle::Lenient);
    return number ? std::optional<Any>(*number) : std::nullopt;
}

std::optional<Any> ParseEnumerator(const Type& type, const std::string& text)
{
    // A number is looked up by value alone, other text by name: with enumerators A = 0 and B = 1,
    // both "1" and "B" give B, and "7" gives nothing.
    const std::optional<std::int64_t> number = TryParse<std::int64_t>(text);
    const Enumerator* found = number ? type.FindEnumerator(*number) : type.FindEnumerator(text);
    return found ? std::optional<Any>(type.FromInteger(found->value)) : std::nullopt;
}

/// Scalars go through their text form, so "2" and 2 are the same, and 2.5 is no integer.
std::optional<Any> ParseScalar(const Type& type, const std::string& text)
{
    if (type.Kind() == TypeKind::Enumeration)
        return ParseEnumerator(type, text);
    if (type == TypeOf<int>())
        return ParseLeniently<int>(text);
    if (type == TypeOf<float>())
        return ParseLeniently<float>(text);
    if (type == TypeOf<std::string>())
        return Any(text);
    // Whatever scalar type is left by now is read as a bool.
    const std::optional<bool> flag = TryParseBool(text);
    return flag ? std::optional<Any>(*flag) : std::nullopt;
}

void ReadRecord(ValueRef record, const Any& value)
{
    if (const Ref<JsonMap> table = AsJsonMap(value))
        EntitySerializer::HashtableToObject(record, *table);
}

/// Nothing when the member is to keep its value. Lists and records always start afresh.
std::optional<Any> Read(const Type& type, const Any& value)
{
    if (type.Kind() == TypeKind::Scalar || type.Kind() == TypeKind::Enumeration)
        return ParseScalar(type, value.ToString());

    const Variable fresh(type);
    // A value of the wrong shape still gives a result: a fresh record or an empty list, which then
    // replaces what the member held.
    if (type.Kind() != TypeKind::List)
        ReadRecord(fresh.Place(), value);
    else if (const Ref<JsonList> items = AsJsonList(value))
    {
        // Each item adds an element even if it is no object: [{}, 5] gives two fresh ones.
        for (const Any& item : *items)
            ReadRecord(fresh.Place().Append(), item);
    }
    return fresh.Place().Get();
}

Any Write(const Type& type, const Any& value)
{
    if (type.Kind() == TypeKind::Scalar)
        return value;
    // Written as a number, which ParseEnumerator finds by value when it is read back.
    if (type.Kind() == TypeKind::Enumeration)
        return type.ToInteger(value);

    const ValueRef place = ValueRef::Inside(value);
    if (type.Kind() != TypeKind::List)
        return EntitySerializer::ObjectToHashtable(place);
    const auto items = New<JsonList>();
    for (std::size_t i = 0; i < place.Count(); ++i)
        items->Add(EntitySerializer::ObjectToHashtable(place.At(i)));
    return items;
}

} // namespace

void EntitySerializer::ReadEntity(Entity& entity, std::string_view json, MissingComponents missing)
{
    if (const Ref<JsonMap> tables = ParseJsonMap(json))
        ReadEntity(entity, *tables, missing);
}

// Entity JSON names a few of the component classes, so its keys are looked up, not the name of every class. The
// components are still read in slot order.
void EntitySerializer::ReadEntity(Entity& entity, const JsonMap& tables, MissingComponents missing)
{
    Entity::NoteStandingChange();
    // Classes that no key names stay null. The pointers lead into the tables, which must not
    // change until the loop below is done.
    std::array<const Any*, ComponentHelper::NumberOfComponents> named{};
    for (const auto& [name, values] : tables)
    {
        if (const int index = ComponentHelper::FindTypeIndex(name); index != ComponentHelper::NoIndex)
            named[index] = &values;
    }
    for (int index = 0; index < ComponentHelper::NumberOfComponents; ++index)
    {
        const Any* values = named[index];
        if (!values)
            continue;
        // SetComponent rather than AddComponent: it queues nothing, and so works for an entity of
        // no world.
        if (missing == MissingComponents::Create && !entity.GetComponent(index))
            entity.SetComponent(ComponentHelper::CreateComponent(index), index);
        // Still null under Ignore when the entity lacks the class; the values are then skipped.
        if (const IComponent* component = entity.GetComponent(index))
            ReadRecord(ValueRef::Of(*component), *values);
    }
}

std::string EntitySerializer::WriteEntity(const Entity& entity, ComponentSet leftOut)
{
    const auto tables = New<JsonMap>();
    for (int index = 0; index < ComponentHelper::NumberOfComponents; ++index)
    {
        if (const IComponent* component = entity.GetComponent(index); component && !leftOut[index])
            tables->Set(std::string(ComponentHelper::GetTypeName(index)), ObjectToHashtable(ValueRef::Of(*component)));
    }
    return WriteJson(tables);
}

Ref<JsonMap> EntitySerializer::ObjectToHashtable(ValueRef object)
{
    const auto table = New<JsonMap>();
    for (const Member& member : object.GetType().OwnMembers())
    {
        if (const auto* key = member.FindOwnAttribute<JsonSerializable>())
            table->Set(key->name, Write(member.GetType(), member.Get(object)));
    }
    return table;
}

void EntitySerializer::HashtableToObject(ValueRef object, const JsonMap& table)
{
    // Goes by the members, not by the keys: a key that no member has is ignored, and a member
    // whose key is absent from the table is left alone.
    for (const Member& member : object.GetType().OwnMembers())
    {
        const auto* key = member.FindOwnAttribute<JsonSerializable>();
        const Any* value = key ? table.Find(key->name) : nullptr;
        if (const std::optional<Any> read = value ? Read(member.GetType(), *value) : std::nullopt)
            member.Set(object, *read);
    }
}

} // namespace fizzmere::board
