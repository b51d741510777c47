/*
 * Keeps the level databases of each map from three sources and picks one on each request.
 * Databases from the resources are loaded once, in the constructor; a theme's is asked of its
 * bundle on each lookup; a downloaded one is loaded on first use and then cached. A downloaded
 * bundle becomes usable in steps: a map is registered, its bundle arrives, the update call
 * consumes it, and the next lookup loads the database from it. The cache entry is dropped whenever
 * the bundle is consumed anew or unloaded, so that no old database is returned.
 */
#include "level/data/LevelDatabaseCollection.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "content/bundles/ManagedAssetBundleManager.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/LevelDifficultyModifiers.h"

namespace fizzmere::level {

using content::ManagedAssetbundle;
using map::MapIdentifier;

LevelDatabaseCollection::LevelDatabaseCollection(Ref<content::IManagedAssetBundleManager> assetBundleManager,
                                                 Ref<analytics::IAnalytics> analytics,
                                                 Ref<ILevelDifficultyModifier> difficultyModifier)
    : assetBundleManager(std::move(assetBundleManager)),
      analytics(std::move(analytics)),
      levelDifficultyModifier(std::move(difficultyModifier))
{
    constexpr std::string_view resources = "Resources/";
    // Resource paths are relative to the Resources folder. The marker is found at 18 and is 10
    // long, so the text from 28 on remains: "LevelDatabases/". The constant must contain the
    // marker.
    const std::string_view folder = META_ASSET_FOLDER.substr(META_ASSET_FOLDER.find(resources) + resources.size());
    // When two databases name the same map, the one loaded later replaces the earlier.
    for (const Ref<LevelDatabase>& database : Resources::LoadAll<LevelDatabase>(folder))
        cachedResourceLevelDatabases[database->GetMapAndLevelsIdentifier()] = database;
}

void LevelDatabaseCollection::RegisterLevelDatabaseListener(const MapIdentifier& map)
{
    // Registering a map again does nothing, so one handler registration exists per map.
    if (!managedLevelDatabaseBundles.contains(map))
        managedLevelDatabaseBundles[map] = assetBundleManager->RegisterManagedAssetBundleHandler(map.ToString(), this);
}

void LevelDatabaseCollection::UpdateLevelDatabasesIfAvailable()
{
    // The call changes only the cache of databases and the state of the bundle, not the map walked
    // here, so the loop stays valid.
    for (const auto& [map, bundle] : managedLevelDatabaseBundles)
        ConsumeLevelDatabaseBundleIfAvailable(map);
}

void LevelDatabaseCollection::ConsumeLevelDatabaseBundleIfAvailable(const MapIdentifier& map)
{
    const auto managed = managedLevelDatabaseBundles.find(map);
    // A map that was never registered has no bundle to consume.
    if (managed == managedLevelDatabaseBundles.end())
        return;

    const ManagedAssetbundle::State state = managed->second->CurrentState();
    if (state == ManagedAssetbundle::State::AWAITING_CONSUMPTION || state == ManagedAssetbundle::State::UNAVAILABLE)
    {
        // FindInDownload looks in the cache before it looks at the bundle's state, so an entry
        // left here would hide the new content.
        cachedBundledLevelDatabases.erase(map);
        managed->second->ConsumeChanges(false);
    }
}

void LevelDatabaseCollection::AddThemeAssetBundle(const MapIdentifier& map, MapIdentifier theme,
                                                  Ref<AssetBundle> bundle)
{
    themeAssetBundles.try_emplace(map, Theme{std::move(theme), std::move(bundle)});
}

void LevelDatabaseCollection::RemoveThemeAssetBundle(const MapIdentifier& map)
{
    themeAssetBundles.erase(map);
}

void LevelDatabaseCollection::OnStateChanged(ManagedAssetbundle& bundle, ManagedAssetbundle::State state)
{
    // The bundle was registered under the map's text form, so its name serves as the key.
    if (state == ManagedAssetbundle::State::UNLOADED)
        cachedBundledLevelDatabases.erase(bundle.AssetBundleName());
}

Ref<LevelDatabase> LevelDatabaseCollection::GetCurrentDatabase(const MapIdentifier& map)
{
    Ref<LevelDatabase> database = FindLevelDatabase(map);
    // Databases come from several sources and may be freshly loaded, so the modifier is handed
    // over on every lookup, before a caller can ask for a difficulty.
    if (database)
        database->Initialize(levelDifficultyModifier);
    return database;
}

// The choice itself is not cached, so adding or removing a theme takes effect at the next lookup.
// A source without a database falls through to the next.
Ref<LevelDatabase> LevelDatabaseCollection::FindLevelDatabase(const MapIdentifier& map)
{
    if (Ref<LevelDatabase> themed = FindInTheme(map))
        return themed;
    if (Ref<LevelDatabase> downloaded = FindInDownload(map))
        return downloaded;

    const auto shipped = cachedResourceLevelDatabases.find(map);
    return shipped != cachedResourceLevelDatabases.end() ? shipped->second : nullptr;
}

Ref<LevelDatabase> LevelDatabaseCollection::FindInTheme(const MapIdentifier& map) const
{
    const auto found = themeAssetBundles.find(map);
    if (found == themeAssetBundles.end())
        return nullptr;

    const Theme& theme = found->second;
    // The asset is named after the theme's identifier, not after the map it stands in for.
    auto database = theme.bundle->LoadAsset<LevelDatabase>(LevelDatabase::GetAssetName(theme.identifier));
    if (database)
    {
        // An info that is present but default keeps DatabaseRevision from reporting the game's
        // version, as it would for a database from the resources.
        database->assetBundleInfo.emplace();
        database->SetAssetBundle(theme.bundle);
    }
    return database;
}

Ref<LevelDatabase> LevelDatabaseCollection::FindInDownload(const MapIdentifier& map)
{
    if (const auto cached = cachedBundledLevelDatabases.find(map); cached != cachedBundledLevelDatabases.end())
        return cached->second.database;

    const auto found = managedLevelDatabaseBundles.find(map);
    if (found == managedLevelDatabaseBundles.end())
        return nullptr;
    const ManagedAssetbundle& managed = *found->second;
    // Only a consumed bundle is read. One that still awaits consumption is left alone until
    // UpdateLevelDatabasesIfAvailable.
    if (managed.CurrentState() != ManagedAssetbundle::State::CONSUMED || !managed.GetAssetBundle())
        return nullptr;

    const std::string assetName = LevelDatabase::GetAssetName(map);
    auto database = managed.GetAssetFromBundle<LevelDatabase>(assetName);
    if (!database)
    {
        ReportMissingDatabase(assetName);
        return nullptr;
    }

    database->assetBundleInfo = managed.GetAssetBundleInfo();
    database->SetAssetBundle(managed.GetAssetBundle());
    // The database is complete and cached before the event is raised, so a listener that looks up
    // the same map gets this one instead of loading it and raising the event again.
    cachedBundledLevelDatabases[map] = {database, managed.GetAssetBundle()};
    OnLevelDatabaseLoaded.Raise(map, *database);
    return database;
}

void LevelDatabaseCollection::ReportMissingDatabase(const std::string& assetName)
{
    // Logging an event asks for the player's progress, which looks the database up again.
    if (std::exchange(isReporting, true))
        return;
    analytics->LogEvent(analytics::ClientErrorEvent(
        "[LevelDatabaseCollection] Cant find Level database in asset bundle ", {assetName}));
    isReporting = false;
}

foundation::SystemBuilder LevelDatabaseSystemBuilder()
{
    return [](Ref<content::IManagedAssetBundleManager> bundles, Ref<analytics::IAnalytics> analytics) {
        auto modifiers = New<LevelDifficultyModifiersRegistry>();
        // The collection and the published registry share one object, so a rule registered later
        // also applies to databases that were handed out before.
        return foundation::Publish<ILevelDatabaseCollection, ILevelDifficultyModifiersRegistry>(
            New<LevelDatabaseCollection>(bundles, analytics, modifiers), modifiers);
    };
}

} // namespace fizzmere::level
