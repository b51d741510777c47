#pragma once

#include "liveops/features/IFeatureManager.h"

namespace fizzmere::liveops {

/// The built-in handler of "dummy" features, which do nothing in the game: it activates each one that becomes
/// available, and ends it when the backend drops it.
class DummyFeatureHandler : public FeatureTypeHandler<FeatureInstanceCustomData, FeatureMetaData, FeatureTypeCustomData>
{
public:
    explicit DummyFeatureHandler(Ref<IFeatureManager> featureManager);
    ~DummyFeatureHandler() override;

    static void RegisterTypes(TypeModule& module);

    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return "dummy"; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    int MetaDataVersion() const override { return 0; }
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int, int) override { return metaData; }

    Ref<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const Ref<FeatureData>&) override;
    Ref<FeatureTypeCustomData> NewFeatureTypeCustomData() override;
    void MergeFeatureInstanceStates(const Ref<FeatureInstanceCustomData>&, const Ref<FeatureInstanceCustomData>&,
                                    const Ref<FeatureInstanceCustomData>&) override
    {}
    void MergeFeatureTypeState(const Ref<FeatureTypeCustomData>&, const Ref<FeatureTypeCustomData>&,
                               const Ref<FeatureTypeCustomData>&) override
    {}

private:
    void OnFeatureListUpdated();

    Weak<IFeatureManager> featureManager;
};

} // namespace fizzmere::liveops
