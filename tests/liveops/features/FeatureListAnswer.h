#pragma once

#include "liveops/features/FeatureManager.h"

namespace fizzmere::liveops {

/// The backend's feature list as a synchronization delivers it: these instances available, and the handler's
/// activated instances named as the ones that the device reported running.
inline void ReceiveFeatureList(FeatureManager& manager, const IFeatureManager::Handler& handler,
                               std::vector<Ref<FeatureData>> available)
{
    SynchronizationData data;
    data.cloudAvailableFeatures = std::move(available);
    for (const auto& instance : manager.GetActivatedFeatures(handler))
        data.reportedRunningFeatureInstances.push_back(instance->Id());
    manager.OnReceiveFeaturesFromServer(data);
}

} // namespace fizzmere::liveops
