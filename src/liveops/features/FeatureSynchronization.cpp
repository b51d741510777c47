/*
 * Downloads the feature lists by two routes that share one request. In a synchronization,
 * Synchronize puts a good answer into the result, and OnNewData later hands it to the observer. On
 * demand, UpdateFeatureLists runs RefreshFeatureLists on the manager's own fiber, which applies
 * the answer itself and then tells the caller. Both routes start from a SynchronizationData that
 * holds the ids of the running instances, and both leave the manager's lists alone when the answer
 * carries an error.
 */
#include "liveops/features/FeatureSynchronization.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "foundation/fibers/Fiber.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/FeaturesCloud.h"

namespace fizzmere::liveops {

namespace {

// The ids are a snapshot taken when the download is set up, so an instance activated while the
// request is under way is not among them.
SynchronizationData NewSynchronizationData(IFeatureManager& featureManager)
{
    SynchronizationData data;
    for (const Ref<ActivatedFeatureInstanceData>& instance : featureManager.GetAllActivatedFeaturesUnfiltered())
        data.reportedRunningFeatureInstances.push_back(instance->Id());
    return data;
}

} // namespace

FeatureSynchronization::FeatureSynchronization(Ref<IFeaturesCloud> featuresCloud, Ref<IFeatureManager> featureManager,
                                               Ref<IFeaturesObserver> featuresObserver,
                                               Weak<accounts::ICloudSynchronizer> synchronizer)
    : featuresCloud(std::move(featuresCloud)),
      featureManager(std::move(featureManager)),
      featuresObserver(std::move(featuresObserver)),
      synchronizer(std::move(synchronizer))
{}

accounts::SynchronizationFrequency FeatureSynchronization::GetSynchronizationFrequency() const
{
    return accounts::SynchronizationFrequency::NewSession;
}

Routine FeatureSynchronization::Synchronize(Ref<Result> result)
{
    co_yield featuresCloud->RefreshFeatures(featureManager, NewSynchronizationData(*featureManager),
                                            [result](SynchronizationData data) {
                                                // Only an error-free answer sets the value; after a
                                                // failure the result stays as it was passed in.
                                                if (!data.cloudError)
                                                    result->value = std::move(data);
                                            });
}

void FeatureSynchronization::OnNewData(const SynchronizationData& data)
{
    featuresObserver->OnReceiveFeaturesFromServer(data);
}

void FeatureSynchronization::Register()
{
    constexpr int priority = 0;
    synchronizer->RegisterCloudSynchronizable(this, priority);
}

// A call made while a refresh is running returns at once, and its callback is not called.
void FeatureManager::UpdateFeatureLists(std::function<void(std::optional<std::string>)> callback)
{
    if (isUpdatingFeatureLists)
        return;
    // Made on first use and kept, so later refreshes run on the same fiber.
    if (!featureUpdateFiber)
        featureUpdateFiber = New<Fiber>();
    featureUpdateFiber->Start(RefreshFeatureLists(std::move(callback)));
}

bool FeatureManager::IsUpdatingFeatureList() const
{
    // Answers from the fiber, not from the flag: false before the first UpdateFeatureLists, and
    // again once the fiber has terminated.
    return featureUpdateFiber && !featureUpdateFiber->IsTerminated();
}

Routine FeatureManager::WaitForFeatureListUpdate()
{
    while (IsUpdatingFeatureList())
        co_yield NextFrame;
}

Routine FeatureManager::RefreshFeatureLists(std::function<void(std::optional<std::string>)> callback)
{
    // This exit must stay above the OnExit below: a routine that leaves here has not registered
    // the reset, so it cannot clear the flag of the refresh that is still running.
    if (isUpdatingFeatureLists)
        co_return;
    isUpdatingFeatureLists = true;
    // Also when the fiber is ended before the answer: else no later refresh would ever run.
    co_yield Fiber::OnExit{[this] { isUpdatingFeatureLists = false; }};

    co_yield featuresCloud->RefreshFeatures(this, NewSynchronizationData(*this),
                                            [this, callback](SynchronizationData data) {
                                                if (data.cloudError)
                                                {
                                                    if (callback)
                                                        callback(data.cloudError);
                                                    return;
                                                }
                                                // The lists are applied before the callback runs, so
                                                // a caller that reads the manager there finds the
                                                // new ones.
                                                OnReceiveFeaturesFromServer(data);
                                                if (callback)
                                                    callback(std::nullopt);
                                            });
}

} // namespace fizzmere::liveops
