#pragma once

#include "content/bundles/ManagedAssetbundle.h"
#include "level/data/LevelDatabase.h"
#include "runtime/tools/SingleInstance.h"

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::level {

/// Finds each map's current database: a theme's, else a downloaded one, else the copy in the resources.
class ILevelDatabaseCollection : public virtual Object
{
public:
    /// Watches the backend's bundle of that name.
    virtual void RegisterLevelDatabaseListener(const map::MapIdentifier& map) = 0;

    /// Puts the bundles that have arrived to use. Call it only while no level is being played.
    virtual void UpdateLevelDatabasesIfAvailable() = 0;

    /// Null when the map has none, or one of another class.
    template <class T>
    Ref<T> GetLevelDatabase(const map::MapIdentifier& map)
    {
        return As<T>(GetCurrentDatabase(map));
    }

private:
    virtual Ref<LevelDatabase> GetCurrentDatabase(const map::MapIdentifier& map) = 0;
};

class LevelDatabaseCollection : public runtime::SingleInstance<LevelDatabaseCollection>,
                                public ILevelDatabaseCollection,
                                public content::IManagedAssetBundleHandler
{
public:
    /// Where the databases that ship with the game lie.
    static constexpr std::string_view META_ASSET_FOLDER = "Assets/[Database]/Resources/LevelDatabases/";

    /// For databases from downloaded bundles only.
    Event<const map::MapIdentifier&, ILevelDatabase&> OnLevelDatabaseLoaded;

    LevelDatabaseCollection(Ref<content::IManagedAssetBundleManager> assetBundleManager,
                            Ref<analytics::IAnalytics> analytics, Ref<ILevelDifficultyModifier> difficultyModifier);

    static Ref<LevelDatabaseCollection> Instance() { return GetInstance(); }

    void RegisterLevelDatabaseListener(const map::MapIdentifier& map) override;
    void UpdateLevelDatabasesIfAvailable() override;
    void ConsumeLevelDatabaseBundleIfAvailable(const map::MapIdentifier& map);

    /// A map keeps its first theme until that is removed.
    void AddThemeAssetBundle(const map::MapIdentifier& map, map::MapIdentifier theme, Ref<AssetBundle> bundle);
    void RemoveThemeAssetBundle(const map::MapIdentifier& map);

    void OnStateChanged(content::ManagedAssetbundle& bundle, content::ManagedAssetbundle::State state) override;

private:
    struct Theme
    {
        map::MapIdentifier identifier;
        Ref<AssetBundle> bundle;
    };

    /// Holds on to the bundle, so that a level in play can still load when a newer download replaces it.
    struct BundledDatabase
    {
        Ref<LevelDatabase> database;
        Ref<AssetBundle> bundle;
    };

    Ref<LevelDatabase> GetCurrentDatabase(const map::MapIdentifier& map) override;
    Ref<LevelDatabase> FindLevelDatabase(const map::MapIdentifier& map);
    Ref<LevelDatabase> FindInTheme(const map::MapIdentifier& map) const;
    Ref<LevelDatabase> FindInDownload(const map::MapIdentifier& map);
    void ReportMissingDatabase(const std::string& assetName);

    std::map<map::MapIdentifier, Ref<LevelDatabase>> cachedResourceLevelDatabases;
    std::map<map::MapIdentifier, BundledDatabase> cachedBundledLevelDatabases;
    std::map<map::MapIdentifier, Ref<content::ManagedAssetbundle>> managedLevelDatabaseBundles;
    std::map<map::MapIdentifier, Theme> themeAssetBundles;
    Ref<content::IManagedAssetBundleManager> assetBundleManager;
    Ref<analytics::IAnalytics> analytics;
    Ref<ILevelDifficultyModifier> levelDifficultyModifier;
    bool isReporting = false;
};

/// For a class that needs the current database of one map.
class ILevelDatabaseGetter : public virtual Object
{
public:
    virtual Ref<ILevelDatabase> Get() const = 0;
};

class LevelDatabaseGetter : public ILevelDatabaseGetter
{
public:
    LevelDatabaseGetter(Ref<ILevelDatabaseCollection> collection, map::MapIdentifier map)
        : collection(std::move(collection)), map(std::move(map))
    {}

    Ref<ILevelDatabase> Get() const override { return collection->GetLevelDatabase<LevelDatabase>(map); }

private:
    Ref<ILevelDatabaseCollection> collection;
    map::MapIdentifier map;
};

/// Publishes the ILevelDatabaseCollection and the ILevelDifficultyModifiersRegistry.
foundation::SystemBuilder LevelDatabaseSystemBuilder();

} // namespace fizzmere::level
