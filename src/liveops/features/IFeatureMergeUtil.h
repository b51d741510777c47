#pragma once

#include "liveops/features/FeatureInstanceData.h"

namespace fizzmere::liveops {

class IFeatureTypeHandler;

/// Decides which activated instances of one feature type survive when this device's saved state meets the cloud's.
class IFeatureMergeUtil : public virtual Object
{
public:
    /// The merged instances, for the caller to store as the local record's list. Throws when the merge fails; the
    /// local record is then left as it was.
    virtual std::vector<Ref<ActivatedFeatureInstanceData>> MergeMultiple(const Ref<IFeatureTypeHandler>& handler,
                                                                         const Ref<FeatureTypeData>& local,
                                                                         const Ref<FeatureTypeData>& cloud) = 0;

    /// The surviving instance, or none. Either side may be none.
    virtual Ref<ActivatedFeatureInstanceData> MergeSingle(const Ref<IFeatureTypeHandler>& handler,
                                                          const Ref<ActivatedFeatureInstanceData>& local,
                                                          const Ref<ActivatedFeatureInstanceData>& cloud) = 0;
};

} // namespace fizzmere::liveops
