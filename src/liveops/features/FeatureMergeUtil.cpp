/*
 * Decides which activated instances survive when two copies of a feature type's record meet. Types
 * that allow several instances are paired by id and the pairs merged, while other types end up
 * with at most one instance. Both ways lead through MergeSingle, which compares the time left,
 * lets the handler combine the custom states or keeps one side, and finally cleans the result.
 * Cleaning drops instances that have no record or are deactivated, so callers must expect null or
 * an empty list. The time left, the deactivated ids and the downloaded records come from the
 * global FeatureManager instance, which must exist by the time of a merge.
 */
#include "liveops/features/FeatureMergeUtil.h"

#include "core/Error.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/IFeatureManagerAnalytics.h"

namespace fizzmere::liveops {

namespace {

/// The record of an instance, or none without one.
Ref<FeatureData> RecordOf(const Ref<ActivatedFeatureInstanceData>& instance)
{
    return instance && instance->featureInstanceActivationData
               ? instance->featureInstanceActivationData->activatedFeatureData
               : nullptr;
}

// An instance without a record counts as having no time left, so it is treated as not running.
int TimeLeft(const Ref<IFeatureTypeHandler>& handler, const Ref<ActivatedFeatureInstanceData>& instance)
{
    return RecordOf(instance) ? FeatureManager::Instance()->GetTimeLeftToFeatureDurationEnd(handler, instance) : 0;
}

bool IsDeactivated(const FeatureData& feature)
{
    return FeatureManager::Instance()->IsFeatureDeactivated(feature);
}

/// The latest downloaded record of the id for the handler's type: an available one first, then an unavailable one.
Ref<FeatureData> FreshRecord(const Ref<IFeatureTypeHandler>& handler, const std::string& id)
{
    const Ref<FeatureManager> manager = FeatureManager::Instance();
    // Both the id and the type must match, so a downloaded feature of another type with the same
    // id is not taken.
    for (const auto& list : {manager->GetAllCloudAvailableFeatures(), manager->GetAllCloudUnavailableFeatures()})
        for (const Ref<FeatureData>& feature : list)
            if (feature->Id() == id && feature->Type() == handler->FeatureType())
                return feature;
    return nullptr;
}

// Lists may hold null entries; these are passed over, and a list of nothing else gives null.
Ref<ActivatedFeatureInstanceData> FirstPresent(const std::vector<Ref<ActivatedFeatureInstanceData>>& instances)
{
    const auto found = std::ranges::find_if(instances, [](const auto& entry) { return entry != nullptr; });
    return found == instances.end() ? nullptr : *found;
}

} // namespace

// Picks the merge by whether the handler allows several instances. Failures are logged and thrown
// on, so the caller's assignment of the result does not happen and its old list stays.
std::vector<Ref<ActivatedFeatureInstanceData>> FeatureMergeUtil::MergeMultiple(const Ref<IFeatureTypeHandler>& handler,
                                                                               const Ref<FeatureTypeData>& local,
                                                                               const Ref<FeatureTypeData>& cloud)
{
    try
    {
        // Copies: a merge that fails part way must leave both records as they were.
        const Instances localInstances =
            local ? local->activatedFeatureInstanceDatas.value_or(Instances()) : Instances();
        const Instances* cloudInstances =
            cloud && cloud->activatedFeatureInstanceDatas ? &*cloud->activatedFeatureInstanceDatas : nullptr;
        // A missing list is the same as an empty one on either side.
        if (handler->AllowMultipleFeatureInstances())
            return MergeMultipleInstances(handler, localInstances, cloudInstances ? *cloudInstances : Instances());
        return MergeSingleInstance(handler, localInstances, cloudInstances);
    }
    catch (const std::exception& error)
    {
        analytics->LogMergeMultipleFailed(handler, local, cloud, error);
        throw;
    }
}

// Takes both lists by value, because it removes the paired entries from them. With A, B as the
// local list and B, C as the cloud list, B is paired and removed from both; the result is A, then
// C, then the merged B, as far as each survives cleaning.
FeatureMergeUtil::Instances FeatureMergeUtil::MergeMultipleInstances(const Ref<IFeatureTypeHandler>& handler,
                                                                     Instances local, Instances cloud)
{
    // Pairs by id, from the end of the local list towards its start.
    std::vector<std::pair<Ref<ActivatedFeatureInstanceData>, Ref<ActivatedFeatureInstanceData>>> pairs;
    for (std::size_t i = local.size(); i-- > 0;)
    {
        const Ref<ActivatedFeatureInstanceData> entry = local[i];
        if (!entry)
            continue;
        bool isPaired = false;
        // The scan goes on after a match in order to catch a second cloud instance with the same
        // id, which throws. Going backwards keeps the remaining indexes valid after an erase.
        for (std::size_t j = cloud.size(); j-- > 0;)
        {
            if (!cloud[j] || cloud[j]->Id() != entry->Id())
                continue;
            if (isPaired)
                throw Error(ErrorKind::DuplicateKey, "Two cloud instances have the id " + entry->Id());
            pairs.emplace_back(entry, cloud[j]);
            cloud.erase(cloud.begin() + static_cast<std::ptrdiff_t>(j));
            isPaired = true;
        }
        if (isPaired)
            local.erase(local.begin() + static_cast<std::ptrdiff_t>(i));
    }

    Instances merged = local;
    for (const Ref<ActivatedFeatureInstanceData>& entry : cloud)
        if (const Ref<FeatureData> record = RecordOf(entry))
            analytics->LogFeatureActivatedFromMergeEvent(record);
    merged.insert(merged.end(), cloud.begin(), cloud.end());
    for (const auto& [localEntry, cloudEntry] : pairs)
        merged.push_back(MergeSingle(handler, localEntry, cloudEntry));
    // Also removes the null entries that came with either list and the nulls of pairs that
    // MergeSingle dropped.
    Clean(handler, merged);
    return merged;
}

FeatureMergeUtil::Instances FeatureMergeUtil::MergeSingleInstance(const Ref<IFeatureTypeHandler>& handler,
                                                                  const Instances& local, const Instances* cloud)
{
    // Counts null entries too, so a list of one instance and one null throws. The saved state's
    // merge repairs the cloud copy beforehand, which reduces such lists for the types it has
    // handlers for.
    if (local.size() > 1 || (cloud && cloud->size() > 1))
        throw Error(ErrorKind::InvalidOperation, "Single instance feature handler has more than one instance!");

    const Ref<ActivatedFeatureInstanceData> localEntry = FirstPresent(local);
    const Ref<ActivatedFeatureInstanceData> cloudEntry = cloud ? FirstPresent(*cloud) : nullptr;
    Instances merged;
    if (localEntry && cloudEntry)
        merged.push_back(MergeSingle(handler, localEntry, cloudEntry));
    else if (localEntry)
        merged.push_back(localEntry);
    else if (cloudEntry)
    {
        if (const Ref<FeatureData> record = RecordOf(cloudEntry))
            analytics->LogFeatureActivatedFromMergeEvent(record);
        merged.push_back(cloudEntry);
    }
    Clean(handler, merged);
    return merged;
}

// Either side may be null; the other is then only cleaned, and two nulls give null. A failure is
// logged and thrown on.
Ref<ActivatedFeatureInstanceData> FeatureMergeUtil::MergeSingle(const Ref<IFeatureTypeHandler>& handler,
                                                                const Ref<ActivatedFeatureInstanceData>& local,
                                                                const Ref<ActivatedFeatureInstanceData>& cloud)
{
    try
    {
        if (!local)
        {
            const Ref<ActivatedFeatureInstanceData> kept = Clean(handler, cloud);
            // Clean returns only instances that have a record, so the event always gets one.
            if (kept)
                analytics->LogFeatureActivatedFromMergeEvent(RecordOf(kept));
            return kept;
        }
        if (!cloud)
            return Clean(handler, local);
        return MergeBoth(handler, local, cloud);
    }
    catch (const std::exception& error)
    {
        analytics->LogMergeSingleFailed(handler, local, cloud, error);
        throw;
    }
}

// Instances with the same id are combined whatever their time left. With different ids they are
// combined only if both still run; otherwise one side is kept and the other is ended through the
// handler.
Ref<ActivatedFeatureInstanceData> FeatureMergeUtil::MergeBoth(const Ref<IFeatureTypeHandler>& handler,
                                                              const Ref<ActivatedFeatureInstanceData>& local,
                                                              const Ref<ActivatedFeatureInstanceData>& cloud)
{
    const int localTimeLeft = TimeLeft(handler, local);
    const int cloudTimeLeft = TimeLeft(handler, cloud);
    // A tie goes to the cloud. With 120 seconds left locally and 300 in the cloud, the combined
    // instance takes the cloud's activation data.
    const Ref<ActivatedFeatureInstanceData>& longerRunning = localTimeLeft > cloudTimeLeft ? local : cloud;
    if (local->Id() == cloud->Id())
        return Combine(handler, local, cloud, longerRunning);

    const bool isLocalRunning = localTimeLeft >= 1;
    const bool isCloudRunning = cloudTimeLeft >= 1;
    if (isLocalRunning && isCloudRunning)
    {
        analytics->LogMergingMultipleActiveInstancesOfSingleFeature(std::source_location::current(), handler,
                                                                    local->Id(), cloud->Id());
        return Combine(handler, local, cloud, longerRunning);
    }

    // If exactly one side runs, that side is kept. If neither does, the later start wins and a tie
    // goes to the cloud: a local start at 1000 loses to a cloud start at 2000. A side without a
    // record loses to one that has it.
    bool keepsCloud = isCloudRunning;
    if (!isLocalRunning && !isCloudRunning)
    {
        const Ref<FeatureData> localRecord = RecordOf(local);
        const Ref<FeatureData> cloudRecord = RecordOf(cloud);
        keepsCloud = !localRecord || (cloudRecord && cloudRecord->startUnixTime >= localRecord->startUnixTime);
    }
    EndOld(handler, keepsCloud ? local : cloud);
    return Clean(handler, keepsCloud ? cloud : local);
}

// The handler merges both custom states into a new object, created with an empty record. The real
// record comes with the activation data of the longer running instance.
Ref<ActivatedFeatureInstanceData> FeatureMergeUtil::Combine(const Ref<IFeatureTypeHandler>& handler,
                                                            const Ref<ActivatedFeatureInstanceData>& local,
                                                            const Ref<ActivatedFeatureInstanceData>& cloud,
                                                            const Ref<ActivatedFeatureInstanceData>& longerRunning)
{
    const Ref<FeatureInstanceCustomData> merged =
        FeatureHandlerInvokers::NewFeatureInstanceCustomData(handler, New<FeatureData>());
    FeatureHandlerInvokers::MergeFeatureInstanceStates(handler, merged, local->GetCustomInstanceData(),
                                                       cloud->GetCustomInstanceData());
    return Clean(handler, New<ActivatedFeatureInstanceData>(merged, longerRunning->featureInstanceActivationData));
}

// Only handlers that implement IEndPreviousFeature are told, and only about a feature that is not
// yet deactivated, so that it is not ended a second time.
void FeatureMergeUtil::EndOld(const Ref<IFeatureTypeHandler>& handler, const Ref<ActivatedFeatureInstanceData>& dropped)
{
    const Ref<IEndPreviousFeature> ender = As<IEndPreviousFeature>(handler);
    const Ref<FeatureData> record = RecordOf(dropped);
    if (ender && record && !IsDeactivated(*record))
        ender->EndPreviousInstanceOfFeature(dropped);
}

void FeatureMergeUtil::Clean(const Ref<IFeatureTypeHandler>& handler, Instances& instances)
{
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (std::size_t i = instances.size(); i-- > 0;)
        if (!(instances[i] = Clean(handler, instances[i])))
            instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
}

// Returns the same instance, not a copy, with its record swapped for the latest downloaded one if
// there is one. When nothing is downloaded for the id, the stored record stays.
Ref<ActivatedFeatureInstanceData> FeatureMergeUtil::Clean(const Ref<IFeatureTypeHandler>& handler,
                                                          const Ref<ActivatedFeatureInstanceData>& instance)
{
    const Ref<FeatureData> record = RecordOf(instance);
    if (!record)
        return nullptr;
    if (IsDeactivated(*record))
    {
        analytics->LogFeatureDeactivatedFromMergeEvent(record);
        return nullptr;
    }
    if (const Ref<FeatureData> fresh = FreshRecord(handler, record->Id()))
        instance->featureInstanceActivationData->activatedFeatureData = fresh;
    return instance;
}

} // namespace fizzmere::liveops
