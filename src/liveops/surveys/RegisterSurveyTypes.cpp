/*
 * Registers the survey types with one type module: reward data and the manager's types through
 * their own functions, components and views directly.
 */
#include "liveops/surveys/RegisterSurveyTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/surveys/StateHandlers.h"
#include "liveops/surveys/SurveyButton.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyMultiOptionsView.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "liveops/surveys/SurveyRewardData.h"

namespace fizzmere::liveops::surveys {

void RegisterSurveyTypes(TypeModule& module)
{
    RegisterSurveyRewardDataTypes(module);
    SurveyManager::RegisterTypes(module);
    // No names are passed here: SpriteStateHandler, for one, sets its name in its own Describe.
    module.Add<SpriteStateHandler, FontStyleStateHandler, SurveyButton, SurveyMultiOptionsView, SurveyIntroView,
               SurveyQuestionnaireView>();
}

} // namespace fizzmere::liveops::surveys
