#pragma once

#include "liveops/features/IFeatureTypeHandler.h"
#include "liveops/surveys/SurveyMetaData.h"

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::liveops::surveys {

/// Runs "survey-normal": every survey the backend offers is activated at the next fade to black, and each stays so
/// until its popup has run it. It keeps no state of its own.
class SurveyNormalFeatureTypeHandler
    : public FeatureTypeHandler<FeatureInstanceCustomData, SurveyMetaData, FeatureTypeCustomData>
{
public:
    /// The survey manager owns its handlers, and the feature manager them once registered.
    explicit SurveyNormalFeatureTypeHandler(Weak<IFeatureManager> featureManager);

    static void RegisterTypes(TypeModule& module);

    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>&) override {}
    /// Activates every survey that can be.
    void FadeToBlack() override;
    std::string FeatureType() const override { return "survey-normal"; }
    bool AllowMultipleFeatureInstances() const override { return true; }
    int MetaDataVersion() const override { return 3; }

    /// Versions 0 to 2 share one layout; the step to 3 is not supported.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion, int toVersion) override;

    Ref<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const Ref<FeatureData>& feature) override;
    Ref<FeatureTypeCustomData> NewFeatureTypeCustomData() override;
    void MergeFeatureInstanceStates(const Ref<FeatureInstanceCustomData>&, const Ref<FeatureInstanceCustomData>&,
                                    const Ref<FeatureInstanceCustomData>&) override
    {}
    void MergeFeatureTypeState(const Ref<FeatureTypeCustomData>&, const Ref<FeatureTypeCustomData>&,
                               const Ref<FeatureTypeCustomData>&) override
    {}

private:
    Weak<IFeatureManager> featureManager;
};

} // namespace fizzmere::liveops::surveys
