#pragma once

#include "core/routine/Routine.h"
#include "liveops/features/FeatureData.h"

#include <functional>

namespace fizzmere::cloud {
class IRequestFactory;
class ITargetingParametersHandler;
} // namespace fizzmere::cloud

namespace fizzmere::liveops {

class IFeatureManager;

/// Fetches this player's schedule of live features.
class IFeaturesCloud : public virtual Object
{
public:
    using Callback = std::function<void(SynchronizationData)>;

    /// Tells the backend the running instances and the metadata versions of the registered handlers, and fills the
    /// four lists of `data`, or its error. `callback` gets the data once, at the end, whatever happened.
    virtual Routine RefreshFeatures(Ref<IFeatureManager> featureManager, SynchronizationData data,
                                    Callback callback) = 0;
};

class FeaturesCloud : public IFeaturesCloud
{
public:
    FeaturesCloud(Ref<cloud::IRequestFactory> requestFactory, Ref<cloud::ITargetingParametersHandler> targeting);

    Routine RefreshFeatures(Ref<IFeatureManager> featureManager, SynchronizationData data, Callback callback) override;

private:
    Ref<cloud::IRequestFactory> requestFactory;
    Ref<cloud::ITargetingParametersHandler> targeting;
};

} // namespace fizzmere::liveops
