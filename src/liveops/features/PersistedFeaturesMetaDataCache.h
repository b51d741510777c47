#pragma once

#include "core/OrderedMap.h"
#include "liveops/features/FeatureData.h"

// Keeps the metadata of the live features on the device, so that they can run before the next download.

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::liveops {

/// The metadata of one cached instance.
struct PersistedFeatureMetaData
{
    Ref<JsonMap> metaData;
    int metaDataVersion = 0;
};

/// The stored record of the cache, "FeatureManager" + "FeatureMetaData".
struct PersistedFeaturesMetaData
{
    static void RegisterTypes(TypeModule& module);

    /// By instance id.
    OrderedMap<std::string, PersistedFeatureMetaData> featuresMetaData;
};

/// The metadata of feature instances, kept on the device by instance id, so that an activated instance keeps its
/// settings when the backend stops listing it. Works on a loaded copy; only Save writes.
class IPersistedFeaturesMetaDataCache : public virtual Object
{
public:
    virtual bool Exists(const std::string& id) const = 0;
    virtual std::vector<std::string> GetAllIds() const = 0;
    /// None when absent.
    virtual std::optional<PersistedFeatureMetaData> Get(const std::string& id) const = 0;
    virtual void Set(const FeatureData& feature) = 0;
    virtual void Set(const std::string& id, Ref<JsonMap> metaData, int version) = 0;
    virtual void Remove(const std::string& id) = 0;
    virtual void Save() = 0;
};

class PersistedFeaturesMetaDataCache : public IPersistedFeaturesMetaDataCache
{
public:
    /// Loads the record at once; a missing or broken one reads as empty.
    explicit PersistedFeaturesMetaDataCache(Ref<runtime::ILocalStorageObject<PersistedFeaturesMetaData>> storage);

    /// The signed preference record that the game keeps the cache in.
    static Ref<runtime::ILocalStorageObject<PersistedFeaturesMetaData>> Storage();

    bool Exists(const std::string& id) const override;
    std::vector<std::string> GetAllIds() const override;
    std::optional<PersistedFeatureMetaData> Get(const std::string& id) const override;
    void Set(const FeatureData& feature) override;
    void Set(const std::string& id, Ref<JsonMap> metaData, int version) override;
    void Remove(const std::string& id) override;
    void Save() override;

private:
    Ref<runtime::ILocalStorageObject<PersistedFeaturesMetaData>> storage;
    PersistedFeaturesMetaData data;
};

/// Keeps the cache in step with the latest lists: every cloud-available and cloud-unavailable feature's metadata is
/// written, then what neither an activated instance nor an available feature needs is dropped.
class FeatureMetaDataPruning : public Object
{
public:
    explicit FeatureMetaDataPruning(Ref<IPersistedFeaturesMetaDataCache> cache) : cache(std::move(cache)) {}

    void Prune(const std::vector<std::string>& activatedIds, const std::vector<Ref<FeatureData>>& cloudAvailable);

private:
    Ref<IPersistedFeaturesMetaDataCache> cache;
};

class IFeatureManager;
class ICloudFeatures;

/// Refreshes the cache after every feature-list update. Subscribe it before any handler exists, so that it runs first.
class FeatureMetaDataUpdating : public Object
{
public:
    FeatureMetaDataUpdating(Ref<IFeatureManager> featureManager, Ref<ICloudFeatures> cloudFeatures,
                            Ref<IPersistedFeaturesMetaDataCache> cache, Ref<FeatureMetaDataPruning> pruning);
    ~FeatureMetaDataUpdating() override;

    void UpdateAll();

private:
    Weak<IFeatureManager> featureManager;
    Weak<ICloudFeatures> cloudFeatures;
    Ref<IPersistedFeaturesMetaDataCache> cache;
    Ref<FeatureMetaDataPruning> pruning;
};

/// Gives every local instance without metadata {"isLocal": true}, at boot and after a settings synchronization.
class LocalFeatureMetaDataUpdating : public Object
{
public:
    LocalFeatureMetaDataUpdating(Ref<IFeatureManager> featureManager, Ref<IPersistedFeaturesMetaDataCache> cache,
                                 Ref<foundation::IApplicationLifeCycleEvents> lifeCycleEvents,
                                 Ref<player_state::IUserSettings> userSettings);
    ~LocalFeatureMetaDataUpdating() override;

    void EnsureMetaDataExistForAllLocalFeatures();

private:
    Weak<IFeatureManager> featureManager;
    Ref<IPersistedFeaturesMetaDataCache> cache;
    Weak<foundation::IApplicationLifeCycleEvents> lifeCycleEvents;
    Weak<player_state::IUserSettings> userSettings;
};

} // namespace fizzmere::liveops
