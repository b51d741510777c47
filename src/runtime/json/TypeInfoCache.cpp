/*
 * Gathers by reflection what the encoders need: a table of JSON members for each class, and the
 * classes of each registry that carry a type id. Both are built on first request through
 * FindOrBuild and kept in maps behind one mutex. Building a member table asks the repository for
 * the encoder of each member and scans the classes with ids to see which members are polymorphic.
 * GetType uses the same scan to turn an id from a document back into a class.
 */
#include "runtime/json/TypeInfoCache.h"

#include "core/types/TypeRegistry.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "runtime/json/EncoderRepository.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonException.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::runtime {
namespace {

bool OmitsNull(const JsonSerializable& mark, const Type& type)
{
    if (mark.omissionOption != NullOmissionOption::DefaultBehavior)
        return mark.omissionOption == NullOmissionOption::AlwaysOmitNull;
    // By default a null list or dictionary is kept in the output and other nulls are left out. An
    // optional is judged by its element, so an optional list counts as a list.
    const TypeKind kind = type.Kind() == TypeKind::Optional ? type.Element().Kind() : type.Kind();
    return kind != TypeKind::List && kind != TypeKind::Dictionary;
}

/// Builds outside the lock, since building asks for more. When two threads race, the first entry stays.
template <class Map, class Build>
const auto& FindOrBuild(std::mutex& lock, Map& map, typename Map::key_type key, Build build)
{
    {
        const std::scoped_lock guard(lock);
        if (const auto found = map.find(key); found != map.end())
            return found->second;
    }
    // The mutex is not recursive, and BuildMemberTable reaches ClassesWithId, which takes it
    // again. Building with the lock held would deadlock.
    auto built = build();
    const std::scoped_lock guard(lock);
    // The returned reference stays valid after the lock is released: entries of an unordered_map
    // do not move when it grows, and nothing here erases them.
    return map.try_emplace(key, std::move(built)).first->second;
}

} // namespace

const MemberTable& TypeInfoCache::GetPropertyMetadatas(const Type& type)
{
    return FindOrBuild(lock, memberTables, &type, [&] { return BuildMemberTable(type); });
}

std::optional<std::string> TypeInfoCache::GetTypeIdFromType(const Type& type)
{
    const auto* mark = type.FindAttribute<JsonTypeAttribute>();
    return mark ? std::optional(mark->id) : std::nullopt;
}

const Type* TypeInfoCache::GetType(std::string_view id, const Type& base)
{
    for (const Type* candidate : ClassesWithId(base))
    {
        // The id alone is not enough, since the instance made from this class must fit a place of
        // the base type.
        if (GetTypeIdFromType(*candidate) == id && candidate->IsAssignableTo(base))
            return candidate;
    }
    return nullptr;
}

MemberTable TypeInfoCache::BuildMemberTable(const Type& type)
{
    if (!type.IsRegistered())
        throw JsonException(fmt::format("Type: {} is not registered", type.FullName()));

    MemberTable table;
    for (const Member* member : type.Members())
    {
        const auto* mark = member->FindOwnAttribute<JsonSerializable>();
        if (!mark || member->IsStatic())
            continue;
        const Type& declared = member->GetType();
        const PropertyMetadata metadata{member, &repository.Require(declared), OmitsNull(*mark, declared),
                                        IsBaseOfAClassWithId(declared.Referent())};
        // Insertion fails when the key is taken, which is how two members with one name show up.
        if (!table.try_emplace(mark->name, metadata).second)
            throw DuplicateSerializableNameException(
                fmt::format("Type: {} contains duplicate keys for: {}", type.FullName(), mark->name));
    }
    return table;
}

bool TypeInfoCache::IsBaseOfAClassWithId(const Type& type)
{
    // Testing for an object first spares numbers, text and records the scan. The marked class must
    // lie below this one, so an id on the class itself does not make it polymorphic.
    return type.IsObject() &&
           std::ranges::any_of(ClassesWithId(type), [&](const Type* marked) { return marked->IsSubclassOf(type); });
}

const std::vector<const Type*>& TypeInfoCache::ClassesWithId(const Type& relative)
{
    // One scan serves a whole registry, so classes with ids must be registered before its first
    // use here. Later ones are not seen.
    const TypeRegistry& registry = foundation::RegistryOf(relative);
    return FindOrBuild(lock, classesWithId, &registry, [&] {
        return foundation::AssembliesScanner(registry).GetTypes({.hasAttributes = {&TypeOf<JsonTypeAttribute>()}});
    });
}

} // namespace fizzmere::runtime
