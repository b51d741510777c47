/*
 * Loads the stored metadata record once, edits that copy in memory by instance id and writes it
 * back when Save is called. Two event-driven updaters share the cache. One copies the cloud lists
 * into it after a feature-list update and prunes the leftovers; the other adds entries for
 * activated local instances at boot and after a settings synchronization. Both make all their
 * edits first and save once at the end, so an edit made through Set or Remove alone stays in
 * memory until something calls Save.
 */
#include "liveops/features/PersistedFeaturesMetaDataCache.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "liveops/features/IFeatureManager.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <algorithm>

namespace fizzmere::liveops {

// The JSON names are the keys of the stored record, so renaming one would leave that field unread
// in records already on devices.
void PersistedFeaturesMetaData::RegisterTypes(TypeModule& module)
{
    module.Add<PersistedFeatureMetaData>("VelmoraModules.FeatureManager.PersistedFeatureMetaData")
        .Json("metaData", &PersistedFeatureMetaData::metaData)
        .Json("metaDataVersion", &PersistedFeatureMetaData::metaDataVersion);
    module.Add<PersistedFeaturesMetaData>("VelmoraModules.FeatureManager.PersistedFeaturesMetaData")
        .Json("featuresMetaData", &PersistedFeaturesMetaData::featuresMetaData);
}

// The load goes through this->storage because the parameter of the same name has already been
// moved from. It also relies on storage being declared before data in the class, since members are
// initialized in declaration order.
PersistedFeaturesMetaDataCache::PersistedFeaturesMetaDataCache(
    Ref<runtime::ILocalStorageObject<PersistedFeaturesMetaData>> storage)
    : storage(std::move(storage)), data(this->storage->Load())
{}

// The two names together identify the record; changing either would start an empty cache and leave
// the stored metadata behind.
Ref<runtime::ILocalStorageObject<PersistedFeaturesMetaData>> PersistedFeaturesMetaDataCache::Storage()
{
    return runtime::SignedRecord<PersistedFeaturesMetaData>("FeatureManager", "FeatureMetaData");
}

bool PersistedFeaturesMetaDataCache::Exists(const std::string& id) const
{
    return data.featuresMetaData.contains(id);
}

// The ids are copied out, so a caller may remove entries while walking the result, as Prune does.
std::vector<std::string> PersistedFeaturesMetaDataCache::GetAllIds() const
{
    std::vector<std::string> ids;
    for (const auto& [id, entry] : data.featuresMetaData)
        ids.push_back(id);
    return ids;
}

// The entry is copied, but its metaData is a Ref, so the JSON map itself is still shared with the
// cache.
std::optional<PersistedFeatureMetaData> PersistedFeaturesMetaDataCache::Get(const std::string& id) const
{
    const auto found = data.featuresMetaData.find(id);
    return found != data.featuresMetaData.end() ? std::optional(found->second) : std::nullopt;
}

void PersistedFeaturesMetaDataCache::Set(const FeatureData& feature)
{
    Set(feature.Id(), feature.metaData, feature.metaVersion);
}

void PersistedFeaturesMetaDataCache::Set(const std::string& id, Ref<JsonMap> metaData, int version)
{
    // Creates the entry when the id is new and otherwise overwrites both fields, so a map and its
    // version change together.
    PersistedFeatureMetaData& entry = data.featuresMetaData[id];
    entry.metaData = std::move(metaData);
    entry.metaDataVersion = version;
}

void PersistedFeaturesMetaDataCache::Remove(const std::string& id)
{
    data.featuresMetaData.erase(id);
}

void PersistedFeaturesMetaDataCache::Save()
{
    storage->Save(data);
}

// With A, B and C cached, A activated and B cloud-available, only C is removed. The change is in
// memory only; the caller has to save.
void FeatureMetaDataPruning::Prune(const std::vector<std::string>& activatedIds,
                                   const std::vector<Ref<FeatureData>>& cloudAvailable)
{
    std::vector<std::string> unused;
    for (const std::string& id : cache->GetAllIds())
        if (std::ranges::find(activatedIds, id) == activatedIds.end() &&
            std::ranges::none_of(cloudAvailable, [&](const auto& feature) { return feature->Id() == id; }))
            unused.push_back(id);
    for (const std::string& id : unused)
        cache->Remove(id);
}

// The manager is copied into its weak member, not moved, because the body still needs the
// parameter to subscribe. Holding it weakly keeps this object from prolonging the manager's life.
FeatureMetaDataUpdating::FeatureMetaDataUpdating(Ref<IFeatureManager> featureManager, Ref<ICloudFeatures> cloudFeatures,
                                                 Ref<IPersistedFeaturesMetaDataCache> cache,
                                                 Ref<FeatureMetaDataPruning> pruning)
    : featureManager(featureManager), cloudFeatures(cloudFeatures), cache(std::move(cache)), pruning(std::move(pruning))
{
    featureManager->OnFeatureListUpdated.Subscribe(this, &FeatureMetaDataUpdating::UpdateAll);
}

// The event belongs to the manager, so once the manager is gone there is nothing left to
// unsubscribe from.
FeatureMetaDataUpdating::~FeatureMetaDataUpdating()
{
    if (const Ref<IFeatureManager> manager = featureManager.Lock())
        manager->OnFeatureListUpdated.Unsubscribe(this, &FeatureMetaDataUpdating::UpdateAll);
}

void FeatureMetaDataUpdating::UpdateAll()
{
    const Ref<ICloudFeatures> cloud = cloudFeatures.Lock();
    const Ref<IFeatureManager> manager = featureManager.Lock();
    // Without both sources the lists would be incomplete and pruning could drop needed entries, so
    // the cache is left as it was.
    if (!cloud || !manager)
        return;
    const std::vector<Ref<FeatureData>> available = cloud->GetAllCloudAvailableFeatures();
    for (const Ref<FeatureData>& feature : available)
        cache->Set(*feature);
    // Unavailable features are written too, so that an activated instance gets its latest
    // metadata. Those that are not activated are dropped again by the pruning below, which is
    // given only the available list.
    for (const Ref<FeatureData>& feature : cloud->GetAllCloudUnavailableFeatures())
        cache->Set(*feature);

    std::vector<std::string> activatedIds;
    for (const auto& instance : manager->GetAllActivatedFeaturesUnfiltered())
        activatedIds.push_back(instance->Id());
    pruning->Prune(activatedIds, available);
    cache->Save();
}

LocalFeatureMetaDataUpdating::LocalFeatureMetaDataUpdating(Ref<IFeatureManager> featureManager,
                                                           Ref<IPersistedFeaturesMetaDataCache> cache,
                                                           Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
                                                           Ref<player_state::IUserSettings> userSettings)
    : featureManager(std::move(featureManager)),
      cache(std::move(cache)),
      lifeCycleEvents(lifeCycleEvents),
      userSettings(userSettings)
{
    lifeCycleEvents->BootCompleted.Subscribe(this,
                                             &LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures);
    userSettings->SettingsSynced.Subscribe(this, &LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures);
}

LocalFeatureMetaDataUpdating::~LocalFeatureMetaDataUpdating()
{
    if (const auto events = lifeCycleEvents.Lock())
        events->BootCompleted.Unsubscribe(this, &LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures);
    if (const auto settings = userSettings.Lock())
        settings->SettingsSynced.Unsubscribe(this,
                                             &LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures);
}

// Existing entries are left untouched, so running this again after each event adds only what is
// still missing.
void LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures()
{
    const Ref<IFeatureManager> manager = featureManager.Lock();
    if (!manager)
        return;
    bool added = false;
    const auto handlers = manager->GetAllFeatureHandlers();
    for (const auto& instance : manager->GetAllActivatedFeaturesUnfiltered())
    {
        const std::string& id = instance->Id();
        if (!LocalFeature::IsLocalFeature(id) || cache->Exists(id))
            continue;
        const std::string type = instance->GetFeatureData()->Type();
        const auto handler =
            std::ranges::find_if(handlers, [&](const auto& candidate) { return candidate->FeatureType() == type; });
        // Without a handler for the type there is no version to store. The instance stays without
        // an entry and is tried again on the next event.
        if (handler == handlers.end())
            continue;
        cache->Set(id, LocalFeature::NewMetaData(), (*handler)->MetaDataVersion());
        added = true;
    }
    // Skips the write when every local instance already had its entry or could not get one.
    if (added)
        cache->Save();
}

} // namespace fizzmere::liveops
