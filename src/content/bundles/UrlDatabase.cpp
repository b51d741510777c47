/*
 * Maps the hash of an asset identifier to the entry of the bundle that holds the asset. An
 * AssetBundleUrlDatabase answers lookups from a map that Initialize builds out of its entry list,
 * so Initialize has to run first; Load and RegisterDatabase see to that. UrlDatabaseRegistry keeps
 * no entries of its own and passes each lookup to the first database that knows the ID.
 */
#include "content/bundles/UrlDatabase.h"

#include "core/Error.h"
#include "core/OrderedMap.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::content {

void AssetBundleUrlDatabase::Describe(TypeBuilder<AssetBundleUrlDatabase>& type)
{
    type.Name("VelmoraModules.AutomaticAssetBundles.AssetBundleUrlDatabase")
        .Field("entries", &AssetBundleUrlDatabase::entries);
}

Ref<AssetBundleUrlDatabase> AssetBundleUrlDatabase::Load(std::string_view path)
{
    const auto database = Resources::Load<AssetBundleUrlDatabase>(path);
    if (!database)
        throw Error("AssetBundleUrlDatabase could not be created");
    database->Initialize();
    return database;
}

AssetBundleDatabaseEntry AssetBundleUrlDatabase::GetEntry(const AssetIdentifier& identifier) const
{
    // Checked first so that a missing ID is reported as KeyNotFound with its text, not as the
    // map's own out-of-range exception.
    if (!IdExists(identifier))
        throw Error(ErrorKind::KeyNotFound, "No entry for asset ID " + identifier.id);
    return assetIdToEntry.at(identifier.GetHashCode());
}

bool AssetBundleUrlDatabase::IdExists(const AssetIdentifier& identifier) const
{
    return assetIdToEntry.contains(identifier.GetHashCode());
}

void AssetBundleUrlDatabase::Initialize()
{
    // Lets a database be initialized again, as when a loaded one is registered, without its own
    // entries counting as duplicates.
    assetIdToEntry.clear();
    for (const AssetBundleDatabaseEntry& entry : entries)
        if (!assetIdToEntry.emplace(entry.assetId, entry).second)
            throw Error(ErrorKind::DuplicateKey, fmt::format("Two bundles have the asset ID {}", entry.assetId));
}

AssetBundleDatabaseEntry UrlDatabaseRegistry::GetEntry(const AssetIdentifier& identifier) const
{
    const Ref<IAssetBundleUrlDatabase> database = DatabaseWith(identifier);
    if (!database)
        throw Error("No entry found in any database for asset ID " + identifier.id);
    return database->GetEntry(identifier);
}

bool UrlDatabaseRegistry::IdExists(const AssetIdentifier& identifier) const
{
    return DatabaseWith(identifier) != nullptr;
}

// Later databases overwrite earlier ones. If the embedded one and two registered ones all hold ID
// 5, the entry of the second registered one remains.
std::vector<AssetBundleDatabaseEntry> UrlDatabaseRegistry::Entries() const
{
    OrderedMap<std::int32_t, AssetBundleDatabaseEntry> entriesById;
    const auto put = [&](const Ref<IAssetBundleUrlDatabase>& database) {
        for (const AssetBundleDatabaseEntry& entry : database->Entries())
            entriesById[entry.assetId] = entry;
    };
    if (embeddedDatabase)
        put(embeddedDatabase);
    std::ranges::for_each(registeredDatabases, put);

    std::vector<AssetBundleDatabaseEntry> entries;
    for (const auto& [id, entry] : entriesById)
        entries.push_back(entry);
    return entries;
}

void UrlDatabaseRegistry::RegisterDatabase(Ref<IAssetBundleUrlDatabase> database)
{
    // Comes before the list changes: if it throws on a duplicate ID, the database is not added and
    // no event is raised.
    database->Initialize();
    registeredDatabases.push_back(std::move(database));
    RegisteredUrlsChanged.Raise();
}

void UrlDatabaseRegistry::UnregisterDatabase(const Ref<IAssetBundleUrlDatabase>& database)
{
    // Removes one occurrence, so a database registered twice stays in use once. The event is
    // raised even when nothing was found.
    if (const auto found = std::ranges::find(registeredDatabases, database); found != registeredDatabases.end())
        registeredDatabases.erase(found);
    RegisteredUrlsChanged.Raise();
}

Ref<IAssetBundleUrlDatabase> UrlDatabaseRegistry::DatabaseWith(const AssetIdentifier& identifier) const
{
    for (const Ref<IAssetBundleUrlDatabase>& database : registeredDatabases)
        if (database->IdExists(identifier))
            return database;
    // The embedded database is asked only when no registered one has the ID. Null means that none
    // has it, which GetEntry turns into an exception and IdExists into false.
    return embeddedDatabase && embeddedDatabase->IdExists(identifier) ? embeddedDatabase : nullptr;
}

} // namespace fizzmere::content
