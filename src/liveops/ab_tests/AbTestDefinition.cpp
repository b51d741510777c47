/*
 * Turns a metadata class into text that, hashed with a definition's version and display name,
 * gives the type id by which tests find their listeners. The walk collects an entry for each keyed
 * member, GetDefinition sorts and joins the entries, and AbTestDefinition passes the result
 * through GetSha256Hash. Renaming a key, a keyed member's type or its class therefore gives
 * another type id.
 */
#include "liveops/ab_tests/AbTestDefinition.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonSerializable.h"
#include "core/types/Type.h"

#include <algorithm>

namespace fizzmere::liveops::ab_tests {

namespace {

/// The name of a member's type as the backend hashes it too: "Int32", "String", "List`1" or a class's own name.
std::string ShortNameOf(const Type& type)
{
    // The element type is left out, so lists of Int32 and of String share this name; an element's
    // own keyed members still enter through the walk.
    if (type.Kind() == TypeKind::List)
        return "List`1";
    const Type& named = type.Referent();
    if (!named.IsRegistered())
        throw Error(ErrorKind::NotSupported, "An A/B test's metadata cannot hold a member of type " + type.FullName());
    return named.Name();
}

} // namespace

std::string MetaDataDefinitionGenerator::JsonSerializableData::ToString() const
{
    return parentType + "-" + jsonKey + "-" + type;
}

std::string MetaDataDefinitionGenerator::GetDefinition(const Type& metaDataType) const
{
    std::vector<JsonSerializableData> entries;
    AddJsonSerializableDataRecursively(metaDataType, entries);

    // Ordinal and stable, so that entries with equal keys keep the order of the walk.
    std::ranges::stable_sort(entries, {}, &JsonSerializableData::jsonKey);
    std::string definition;
    for (const JsonSerializableData& entry : entries)
        definition += entry.ToString() + "-";
    return definition;
}

void MetaDataDefinitionGenerator::AddJsonSerializableDataRecursively(const Type& type,
                                                                     std::vector<JsonSerializableData>& entries)
{
    for (const Member* member : type.Members())
    {
        std::vector<const JsonSerializable*> keys;
        for (const Attribute& attribute : member->OwnAttributes())
        {
            if (const auto* key = attribute.value.TryGet<JsonSerializable>())
                keys.push_back(key);
        }
        // A member without a key is skipped together with everything below it.
        if (keys.empty())
            continue;
        if (keys.size() > 1)
            throw Error(ErrorKind::InvalidOperation,
                        "Found more than one usage of JsonSerializable on property " + member->Name());

        const Type& memberType = member->GetType();
        // Nested entries go in before the member's own, which settles the order among equal keys
        // after the stable sort. The recursion ends because no metadata class may reach itself.
        AddJsonSerializableDataRecursively(
            memberType.Kind() == TypeKind::List ? memberType.Element() : memberType.Referent(), entries);
        entries.push_back({keys.front()->name, ShortNameOf(memberType), type.Name()});
    }
}

std::string GetSha256Hash(std::string_view text)
{
    return ToHex(Sha256(text));
}

} // namespace fizzmere::liveops::ab_tests
