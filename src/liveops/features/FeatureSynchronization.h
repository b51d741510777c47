#pragma once

#include "accounts/sync/CloudSynchronizable.h"
#include "liveops/features/FeatureData.h"

namespace fizzmere::accounts {
class ICloudSynchronizer;
}

namespace fizzmere::liveops {

class IFeatureManager;
class IFeaturesCloud;
class IFeaturesObserver;

/// Downloads the feature lists in every synchronization that starts a new session; the manager takes them in when
/// the synchronizer delivers. A failed download delivers nothing, so the lists of the last answer stay.
class FeatureSynchronization : public accounts::CloudSynchronizable<SynchronizationData>
{
public:
    FeatureSynchronization(Ref<IFeaturesCloud> featuresCloud, Ref<IFeatureManager> featureManager,
                           Ref<IFeaturesObserver> featuresObserver, Weak<accounts::ICloudSynchronizer> synchronizer);

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    accounts::SynchronizationFrequency GetSynchronizationFrequency() const override;
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const SynchronizationData& data) override;

    /// With the synchronizer, which then owns it.
    void Register();

private:
    Ref<IFeaturesCloud> featuresCloud;
    Ref<IFeatureManager> featureManager;
    Ref<IFeaturesObserver> featuresObserver;
    Weak<accounts::ICloudSynchronizer> synchronizer;
};

} // namespace fizzmere::liveops
