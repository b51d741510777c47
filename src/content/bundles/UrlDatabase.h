#pragma once

#include "content/bundles/AssetIdentifier.h"
#include "core/object/Event.h"
#include "core/types/TypeOf.h"

#include <map>

// Which bundle file holds each downloadable asset.

namespace fizzmere::content {

struct AssetBundleDatabaseEntry
{
    /// The hash of the AssetIdentifier that this bundle serves.
    std::int32_t assetId = 0;
    std::string filename;

    // Notes of whoever built the content; the game does not read them.
    bool isLocal = false;
    std::string batch;
    std::string firstAssetName;
};

/// Says which bundle file holds an asset.
class IAssetBundleUrlDatabase : public virtual Object
{
public:
    /// Throws unless IdExists.
    virtual AssetBundleDatabaseEntry GetEntry(const AssetIdentifier& identifier) const = 0;
    virtual bool IdExists(const AssetIdentifier& identifier) const = 0;
    virtual std::vector<AssetBundleDatabaseEntry> Entries() const = 0;
    virtual void Initialize() = 0;
};

/// A settings asset.
class AssetBundleUrlDatabase : public IAssetBundleUrlDatabase
{
public:
    explicit AssetBundleUrlDatabase(std::vector<AssetBundleDatabaseEntry> entries = {}) : entries(std::move(entries)) {}

    /// The initialized database at a resource path. Throws when there is none.
    static Ref<AssetBundleUrlDatabase> Load(std::string_view path);

    AssetBundleDatabaseEntry GetEntry(const AssetIdentifier& identifier) const override;
    bool IdExists(const AssetIdentifier& identifier) const override;
    std::vector<AssetBundleDatabaseEntry> Entries() const override { return entries; }

    /// Throws when two entries have the same id.
    void Initialize() override;

    static void Describe(TypeBuilder<AssetBundleUrlDatabase>& type);

private:
    std::vector<AssetBundleDatabaseEntry> entries;
    std::map<std::int32_t, AssetBundleDatabaseEntry> assetIdToEntry;
};

/// Registered databases in front of the embedded one. Of two that share an id, GetEntry takes the first registered
/// and Entries the last.
class IUrlDatabaseRegistry : public IAssetBundleUrlDatabase
{
public:
    Event<> RegisteredUrlsChanged;

    virtual void RegisterDatabase(Ref<IAssetBundleUrlDatabase> database) = 0;
    virtual void UnregisterDatabase(const Ref<IAssetBundleUrlDatabase>& database) = 0;
};

class UrlDatabaseRegistry : public IUrlDatabaseRegistry
{
public:
    /// The embedded database is already initialized, or there is none.
    explicit UrlDatabaseRegistry(Ref<IAssetBundleUrlDatabase> embedded) : embeddedDatabase(std::move(embedded)) {}

    AssetBundleDatabaseEntry GetEntry(const AssetIdentifier& identifier) const override;
    bool IdExists(const AssetIdentifier& identifier) const override;
    std::vector<AssetBundleDatabaseEntry> Entries() const override;
    void Initialize() override {}
    void RegisterDatabase(Ref<IAssetBundleUrlDatabase> database) override;
    void UnregisterDatabase(const Ref<IAssetBundleUrlDatabase>& database) override;

private:
    Ref<IAssetBundleUrlDatabase> DatabaseWith(const AssetIdentifier& identifier) const;

    Ref<IAssetBundleUrlDatabase> embeddedDatabase;
    std::vector<Ref<IAssetBundleUrlDatabase>> registeredDatabases;
};

} // namespace fizzmere::content
