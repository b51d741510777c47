// The manager's side of the features' metadata: attaching the cached tables to the stored records, reading them as a
// handler's class, and upgrading stored tables to a handler's newer version as it registers.

#include "analytics/client/ClientErrorEvent.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/IFeatureManagerAnalytics.h"
#include "liveops/features/LogCategory.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::liveops {

// Overwrites the metadata fields of the shared records in place, which a const method can do
// because it reaches them through references. A record without a cache entry ends up with no table
// and version 0, whatever it held before, and UpgradeOutdatedMetaData then passes over it.
void FeatureManager::AttachMetaData(const FeatureTypeData& typeData) const
{
    if (!typeData.activatedFeatureInstanceDatas)
        return;
    for (const auto& instance : *typeData.activatedFeatureInstanceDatas)
    {
        const Ref<FeatureData> feature = instance->GetFeatureData();
        if (!feature)
            continue;
        const std::optional<PersistedFeatureMetaData> entry = metaDataCache->Get(feature->Id());
        feature->metaData = entry ? entry->metaData : nullptr;
        feature->metaVersion = entry ? entry->metaDataVersion : 0;
    }
}

// Decodes a table once and remembers the result under the table itself, so a record that gets a
// new table from an upgrade is decoded afresh at the next read. A null feature, a record without a
// table and a table that fails to decode all give null.
Ref<FeatureMetaData> FeatureManager::GetFeatureInstanceMetaData(const Type& metaDataClass,
                                                                const Ref<FeatureData>& feature)
{
    const Ref<JsonMap> table = feature ? feature->metaData : nullptr;
    if (!table)
        return nullptr;
    if (const auto found = deserializedMetaData.find(table); found != deserializedMetaData.end())
        return found->second;

    Ref<FeatureMetaData> metaData;
    try
    {
        const Any decoded = runtime::JsonSerializer::HashtableToObject(metaDataClass, table);
        metaData = decoded.IsNone() ? nullptr : decoded.Get<Ref<FeatureMetaData>>();
    }
    catch (const std::exception& error)
    {
        // Backend metadata of the wrong kind reads as none, so that it cannot fail every view switch with it.
        ReportMetaDataFailure(*feature, metaDataClass, error);
    }
    // A failure is stored as null too, so that the same table is not decoded and reported again at
    // every read.
    deserializedMetaData[table] = metaData;
    return metaData;
}

void FeatureManager::ReportMetaDataFailure(const FeatureData& feature, const Type& metaDataClass,
                                           const std::exception& error)
{
    runtime::Log::Warning(FeatureManagerLog, [&] {
        return fmt::format("The metadata of {} is no {}: {}", feature.Id(), metaDataClass.FullName(), error.what());
    });
    // Each failed decode logs the warning above, but the analytics event goes out once per feature
    // id, even when a later table of that feature fails as well.
    if (std::ranges::find(reportedMetaDataFailures, feature.Id()) != reportedMetaDataFailures.end())
        return;
    reportedMetaDataFailures.push_back(feature.Id());
    analytics->LogClientErrorEvent(
        analytics::ClientErrorEvent("InvalidFeatureMetaData", error, {feature.Id(), metaDataClass.FullName()}));
}

// Raises each table one version at a time and updates its cache entry after each step. For a
// record at version 1 and a handler at 3, the handler is asked for 1 to 2 and then 2 to 3. If the
// second call throws, the table stays at version 2 and the instance is deactivated.
void FeatureManager::UpgradeOutdatedMetaData(const Handler& handler)
{
    const Ref<FeatureTypeData> typeData = GetFeatureTypeData(handler);
    if (!typeData)
        return;
    bool upgraded = false;
    ActivatedInstances setAside;
    // value_or gives a copy of the list, so deactivating an instance inside the loop cannot
    // disturb the iteration.
    for (const ActivatedInstance& instance : typeData->activatedFeatureInstanceDatas.value_or(ActivatedInstances()))
    {
        const Ref<FeatureData> feature = instance->GetFeatureData();
        if (!feature || !feature->metaData)
            continue;
        while (feature->metaVersion < handler->MetaDataVersion())
        {
            const int version = feature->metaVersion;
            Ref<JsonMap> result;
            try
            {
                result = handler->UpgradeMetaData(feature->metaData, version, version + 1);
            }
            catch (const std::exception& error)
            {
                analytics->LogFailedUpgradingMetaData(error, handler, instance, version);
                DeactivateFeature(handler, instance);
                break;
            }
            // A null result is not an error: the instance keeps its old table and is deactivated
            // after the loop, once the upgraded tables are saved.
            if (!result)
            {
                setAside.push_back(instance);
                break;
            }
            feature->metaData = result;
            feature->metaVersion = version + 1;
            metaDataCache->Set(*feature);
            upgraded = true;
        }
    }
    if (upgraded)
        metaDataCache->Save();
    for (const ActivatedInstance& instance : setAside)
        Deactivate(handler, instance);
    // The events follow in a loop of their own, so that each is sent when all the instances set
    // aside are already deactivated.
    for (const ActivatedInstance& instance : setAside)
        analytics->LogFeatureDeactivatedEvent(instance->GetFeatureData());
}

} // namespace fizzmere::liveops
