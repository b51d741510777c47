/*
 * Activates the surveys on offer and supplies the feature system with the survey's data types. The
 * manager is held weakly, so nothing here keeps it alive, and the custom data objects are plain
 * base ones, as a survey adds no state of its own.
 */
#include "liveops/surveys/SurveyNormalFeatureTypeHandler.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "liveops/features/IFeatureManager.h"

#include <fmt/format.h>

namespace fizzmere::liveops::surveys {

void SurveyNormalFeatureTypeHandler::RegisterTypes(TypeModule& module)
{
    SurveyMetaData::RegisterTypes(module);
    module.Add<SurveyNormalFeatureTypeHandler>("VelmoraModules.Surveys.SurveyNormalFeatureTypeHandler")
        .Implements<IFeatureTypeHandler>();
}

SurveyNormalFeatureTypeHandler::SurveyNormalFeatureTypeHandler(Weak<IFeatureManager> featureManager)
    : featureManager(std::move(featureManager))
{}

void SurveyNormalFeatureTypeHandler::FadeToBlack()
{
    // With the manager gone there is nothing to activate, so the fade passes without effect.
    const Ref<IFeatureManager> features = featureManager.Lock();
    if (!features)
        return;
    // CanActivateFeature is asked just before each activation, so it can take account of surveys
    // activated earlier in this loop.
    for (const Ref<FeatureData>& feature : features->GetAvailableFeatures(this))
        if (features->CanActivateFeature(this, feature))
            features->ActivateFeature(this, feature);
}

Ref<JsonMap> SurveyNormalFeatureTypeHandler::UpgradeMetaData(const Ref<JsonMap>& metaData, int fromVersion,
                                                             int toVersion)
{
    // Only these single steps pass, returning the same map untouched; 0 to 2 in one call throws,
    // as 2 to 3 does.
    if ((fromVersion == 0 && toVersion == 1) || (fromVersion == 1 && toVersion == 2))
        return metaData;
    throw Error(ErrorKind::NotSupported,
                fmt::format("The surveys cannot upgrade their metadata from version {} to {}", fromVersion, toVersion));
}

Ref<FeatureInstanceCustomData> SurveyNormalFeatureTypeHandler::NewFeatureInstanceCustomData(const Ref<FeatureData>&)
{
    return New<FeatureInstanceCustomData>();
}

Ref<FeatureTypeCustomData> SurveyNormalFeatureTypeHandler::NewFeatureTypeCustomData()
{
    return New<FeatureTypeCustomData>();
}

} // namespace fizzmere::liveops::surveys
