/*
 * Binds the reward's JSON keys to its members, so that metadata holding a reward can be read.
 */
#include "liveops/surveys/SurveyRewardData.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::liveops::surveys {

void RegisterSurveyRewardDataTypes(TypeModule& module)
{
    module.Add<SurveyRewardData>("SurveyRewardData")
        .Json("Text", &SurveyRewardData::text)
        .Json("Items", &SurveyRewardData::items);
}

} // namespace fizzmere::liveops::surveys
