/*
 * Maps the JSON of a survey onto its structs, one registration for each level of the tree: the
 * survey holds an intro and groups, a group its questions, a question its answers. A key string
 * has to match the JSON, while a member can be renamed freely as long as its pointer here follows.
 */
#include "liveops/surveys/SurveyMetaData.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::liveops::surveys {

void SurveyMetaData::RegisterTypes(TypeModule& module)
{
    module.Add<SurveyButtonData>("VelmoraModules.Surveys.SurveyButtonData")
        .Json("Label", &SurveyButtonData::label)
        .Json("Action", &SurveyButtonData::action);
    module.Add<SurveyAnswerData>("VelmoraModules.Surveys.SurveyAnswerData").Json("Answer", &SurveyAnswerData::answer);
    module.Add<SurveyQuestionData>("VelmoraModules.Surveys.SurveyQuestionData")
        .Json("Question", &SurveyQuestionData::question)
        .Json("Answers", &SurveyQuestionData::answers);
    module.Add<SurveyGroupData>("VelmoraModules.Surveys.SurveyGroupData")
        .Json("Header", &SurveyGroupData::header)
        .Json("Subheader", &SurveyGroupData::subheader)
        .Json("Questions", &SurveyGroupData::questions);
    module.Add<SurveyIntroData>("VelmoraModules.Surveys.SurveyIntroData")
        .Json("Text", &SurveyIntroData::text)
        .Json("Buttons", &SurveyIntroData::buttons);
    // The reward's type is registered apart, by RegisterSurveyRewardDataTypes, and not from here.
    module.Add<SurveyMetaData>("VelmoraModules.Surveys.SurveyMetaData")
        .Base<FeatureMetaData>()
        .Json("Name", &SurveyMetaData::name)
        .Json("Intro", &SurveyMetaData::intro)
        .Json("Groups", &SurveyMetaData::groups)
        .Json("Reward", &SurveyMetaData::reward);
}

} // namespace fizzmere::liveops::surveys
