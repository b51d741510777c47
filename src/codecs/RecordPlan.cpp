#include "codecs/RecordPlan.h"

#include "core/Error.h"
#include "core/text/Unicode.h"
#include "core/types/Type.h"
#include "runtime/json/Encoder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/TreeKey.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::codecs {
namespace {

int Depth(const Type& type)
{
    int depth = 0;
    for (const Type* base = type.Base(); base; base = base->Base())
        ++depth;
    return depth;
}

} // namespace

RecordPlan::RecordPlan(const Type& type, const runtime::MemberTable& members, DerivedObjects derived)
    : type(type), derived(derived), hasCallbacks(type.IsObject())
{
    rows.reserve(members.size());
    for (const auto& [key, metadata] : members)
        rows.push_back({DeterministicStringHash(key), &key, &metadata, nullptr});
    for (const Row& row : rows)
    {
        written.push_back(&row);
        read.push_back(&row);
    }
    std::ranges::stable_sort(written, std::greater(),
                             [](const Row* row) { return Depth(row->metadata->member->DeclaringType()); });
    for (std::size_t i = 0; i < written.size(); ++i)
        rows[written[i] - rows.data()].writtenIndex = i;
    std::ranges::sort(read, std::less(), &Row::hash);
    const auto clash = std::ranges::adjacent_find(read, std::equal_to(), &Row::hash);
    if (clash != read.end())
        throw runtime::DuplicateSerializableNameException(fmt::format(
            "Type: {} has keys with one hash: {} and {}", type.FullName(), *(*clash)->key, *(*std::next(clash))->key));
}

void RecordPlan::PrepareToWrite(ValueRef value) const
{
    if (derived == DerivedObjects::Refused && value.GetType() != type)
        throw runtime::JsonException("Attempting to serialize a derived class without a JsonType attribute or "
                                     "JsonOmitValidation attribute! This will break during deserialization.");
    if (hasCallbacks)
        if (auto* callback = CallbackOf(value))
            callback->PreSerialize();
}

Any RecordPlan::Encode(ValueRef value) const
{
    PrepareToWrite(value);
    const auto map = New<JsonMap>();
    map->Reserve(written.size());
    for (const Row* row : written)
    {
        const Member& member = *row->metadata->member;
        Any tree;
        if (member.IsField())
            tree = row->codec->Encode(member.Locate(value));
        else
        {
            const Variable held(member.GetType());
            held.Place().Set(member.Get(value));
            tree = row->codec->Encode(held.Place());
        }
        if (!tree.IsNone() || !row->metadata->omitIfNull)
            map->Set(*row->key, std::move(tree));
    }
    return map;
}

void RecordPlan::AddKey(ValueRef value, runtime::TreeKey& key) const
{
    PrepareToWrite(value);
    // The rows are the plan's own, so their values alone, each keyed by its codec, tell one tree from another. A
    // value's key says whether it is absent, so an omitted key is told apart too.
    key.AddMark('R');
    for (const Row* row : written)
    {
        const Member& member = *row->metadata->member;
        if (member.IsField())
            row->codec->AddKey(member.Locate(value), key);
        else
        {
            const Variable held(member.GetType());
            held.Place().Set(member.Get(value));
            row->codec->AddKey(held.Place(), key);
        }
    }
}

void RecordPlan::Decode(const Any& tree, ValueRef target) const
{
    runtime::ResetToDefault(target);
    DecodeIntoNew(tree, target);
}

void RecordPlan::DecodeIntoNew(const Any& tree, ValueRef target) const
{
    if (const JsonMap* map = MapOf(tree))
        Fill(*map, target);
}

Any RecordPlan::DecodeNew(const Any& tree, const Type& asType) const
{
    if (!type.IsObject())
        return Codec::DecodeNew(tree, asType);
    const JsonMap* map = MapOf(tree);
    if (!map)
        return {};
    Any object = type.Create();
    Fill(*map, ValueRef(type, dynamic_cast<void*>(object.AsObject())));
    return object;
}

void RecordPlan::Fill(const JsonMap& map, ValueRef instance) const
{
    // Maps that this plan wrote have their keys in its order, so the next written key is tried first: a key of the
    // same text has the same hash, so this finds the row that the hash would.
    std::size_t next = 0;
    for (const auto& [key, tree] : map)
    {
        const Row* row = next < written.size() && *written[next]->key == key ? written[next] : Find(key);
        if (!row)
            continue;
        next = row->writtenIndex + 1;
        try
        {
            DecodeMember(*row, tree, instance);
        }
        catch (const Error& error)
        {
            // The same way to the bad value as the reflective path gives, and the same errors that callers tell apart.
            if (typeid(error) != typeid(Error))
                throw;
            throw Error(error.Kind(), fmt::format("{}.{}: {}", type.Name(), *row->key, error.Message()));
        }
    }
    if (hasCallbacks)
        if (auto* callback = CallbackOf(instance))
            callback->PostDeserialize();
}

runtime::IJsonSerializationCallback* RecordPlan::CallbackOf(ValueRef instance) const
{
    // A plan mostly meets one class, and a cast that fails costs a walk of the class's bases. A race of threads here
    // costs no more than a cast.
    Object& object = instance.As<Object>();
    const std::type_info& objectClass = typeid(object);
    if (lastClassWithout.load(std::memory_order_relaxed) == &objectClass)
        return nullptr;
    auto* callback = dynamic_cast<runtime::IJsonSerializationCallback*>(&object);
    if (!callback)
        lastClassWithout.store(&objectClass, std::memory_order_relaxed);
    return callback;
}

const RecordPlan::Row* RecordPlan::Find(std::string_view key) const
{
    const std::int32_t hash = DeterministicStringHash(key);
    const auto found = std::ranges::lower_bound(read, hash, std::less(), &Row::hash);
    return found == read.end() || (*found)->hash != hash ? nullptr : *found;
}

void RecordPlan::DecodeMember(const Row& row, const Any& tree, ValueRef instance) const
{
    const Member& member = *row.metadata->member;
    if (member.IsField())
        return row.codec->Decode(tree, member.Locate(instance));
    if (!member.CanSet())
        return;
    const Variable value(member.GetType());
    row.codec->DecodeIntoNew(tree, value.Place());
    member.Set(instance, value.Place().Get());
}

} // namespace fizzmere::codecs
