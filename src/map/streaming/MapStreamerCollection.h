#pragma once

#include "content/bundles/ManagedAssetbundle.h"
#include "map/MapIdentifier.h"
#include "runtime/tools/SingleInstance.h"

#include <map>

namespace fizzmere::analytics {
class IAnalytics;
}
namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::map {

class MapRuntimeRoot;
class MapSettings;
class MapViewSetup;

/// Finds a map's assets: in its theme, else in its downloaded bundle, else among the resources.
class IMapStreamerCollection : public virtual Object
{
public:
    // Both are null when no source has the asset.
    virtual Ref<MapViewSetup> GetMapViewSetupFromMapIdentifier(const MapIdentifier& map) = 0;
    virtual Ref<MapSettings> GetMapSettingsFromMapIdentifier(const MapIdentifier& map) = 0;

    /// Always the built-in one. Throws for a map without built-in settings.
    virtual Ref<MapRuntimeRoot> GetMapRuntimeRoot(const MapIdentifier& map) = 0;

    /// Watches the backend's bundle of that name.
    virtual void RegisterLevelDatabaseListener(const MapIdentifier& map) = 0;

    /// A map keeps its first theme until that is removed. Unloading the bundle is up to the caller.
    virtual void AddThemeAssetBundle(const MapIdentifier& map, MapIdentifier theme, Ref<AssetBundle> bundle) = 0;
    virtual void RemoveThemeAssetBundle(const MapIdentifier& map) = 0;

    /// These put bundles that have arrived to use. Call them before a map is built.
    virtual void UpdateLevelDatabasesIfAvailable() = 0;
    virtual void ConsumeLevelDatabaseBundleIfAvailable(const MapIdentifier& map) = 0;
};

class MapStreamerCollection : public runtime::SingleInstance<MapStreamerCollection>,
                              public IMapStreamerCollection,
                              public content::IManagedAssetBundleHandler
{
public:
    MapStreamerCollection(Ref<content::IManagedAssetBundleManager> assetBundleManager,
                          Ref<analytics::IAnalytics> analytics);

    Ref<MapViewSetup> GetMapViewSetupFromMapIdentifier(const MapIdentifier& map) override;
    Ref<MapSettings> GetMapSettingsFromMapIdentifier(const MapIdentifier& map) override;
    Ref<MapRuntimeRoot> GetMapRuntimeRoot(const MapIdentifier& map) override;
    void RegisterLevelDatabaseListener(const MapIdentifier& map) override;
    void AddThemeAssetBundle(const MapIdentifier& map, MapIdentifier theme, Ref<AssetBundle> bundle) override;
    void RemoveThemeAssetBundle(const MapIdentifier& map) override { themeAssetBundles.erase(map); }
    void UpdateLevelDatabasesIfAvailable() override;
    void ConsumeLevelDatabaseBundleIfAvailable(const MapIdentifier& map) override;

    /// States are read when they matter.
    void OnStateChanged(content::ManagedAssetbundle&, content::ManagedAssetbundle::State) override {}

private:
    struct Theme
    {
        MapIdentifier identifier;
        Ref<AssetBundle> bundle;
    };

    /// Null unless the map's download has been consumed and is still loaded.
    Ref<AssetBundle> ConsumedBundleOf(const MapIdentifier& map) const;

    std::map<MapIdentifier, Ref<MapSettings>> cachedResourceMapSettings;
    std::map<MapIdentifier, Ref<MapSettings>> cachedBundledMapSettings;
    std::map<MapIdentifier, Ref<content::ManagedAssetbundle>> managedLevelDatabaseBundles;
    std::map<MapIdentifier, Theme> themeAssetBundles;
    Ref<content::IManagedAssetBundleManager> assetBundleManager;
    Ref<analytics::IAnalytics> analytics;
};

/// Publishes the IMapStreamerCollection.
foundation::SystemBuilder MapStreamingSystemBuilder();

} // namespace fizzmere::map
