#pragma once

#include "liveops/features/IFeatureMergeUtil.h"

namespace fizzmere::liveops {

class IFeatureManagerAnalytics;

/// Merges the activated instances of one feature type from two copies of the features' part, by the feature manager's
/// clocks and lists. It changes neither copy's list: what it returns replaces the local one.
///
/// An instance on both sides gets fresh custom data merged by the handler, and the activation of the side with more
/// time left, the cloud's on a tie. Deactivated instances are dropped, and the survivors take the latest downloaded
/// record of their id.
class FeatureMergeUtil : public IFeatureMergeUtil
{
public:
    explicit FeatureMergeUtil(Ref<IFeatureManagerAnalytics> analytics) : analytics(std::move(analytics)) {}

    /// Throws, after reporting "MergeMultipleFailed", for a single-instance type with more than one instance on a
    /// side, an id that two cloud instances share, and a failing handler.
    std::vector<Ref<ActivatedFeatureInstanceData>> MergeMultiple(const Ref<IFeatureTypeHandler>& handler,
                                                                 const Ref<FeatureTypeData>& local,
                                                                 const Ref<FeatureTypeData>& cloud) override;

    /// Throws, after reporting "MergeSingleFailed", when the handler makes no custom data.
    Ref<ActivatedFeatureInstanceData> MergeSingle(const Ref<IFeatureTypeHandler>& handler,
                                                  const Ref<ActivatedFeatureInstanceData>& local,
                                                  const Ref<ActivatedFeatureInstanceData>& cloud) override;

private:
    using Instances = std::vector<Ref<ActivatedFeatureInstanceData>>;

    Instances MergeMultipleInstances(const Ref<IFeatureTypeHandler>& handler, Instances local, Instances cloud);
    Instances MergeSingleInstance(const Ref<IFeatureTypeHandler>& handler, const Instances& local,
                                  const Instances* cloud);
    Ref<ActivatedFeatureInstanceData> MergeBoth(const Ref<IFeatureTypeHandler>& handler,
                                                const Ref<ActivatedFeatureInstanceData>& local,
                                                const Ref<ActivatedFeatureInstanceData>& cloud);
    Ref<ActivatedFeatureInstanceData> Combine(const Ref<IFeatureTypeHandler>& handler,
                                              const Ref<ActivatedFeatureInstanceData>& local,
                                              const Ref<ActivatedFeatureInstanceData>& cloud,
                                              const Ref<ActivatedFeatureInstanceData>& longerRunning);
    void EndOld(const Ref<IFeatureTypeHandler>& handler, const Ref<ActivatedFeatureInstanceData>& dropped);

    void Clean(const Ref<IFeatureTypeHandler>& handler, Instances& instances);
    Ref<ActivatedFeatureInstanceData> Clean(const Ref<IFeatureTypeHandler>& handler,
                                            const Ref<ActivatedFeatureInstanceData>& instance);

    Ref<IFeatureManagerAnalytics> analytics;
};

} // namespace fizzmere::liveops
