#include "liveops/surveys/SurveyManagerPopups.h"

#include "liveops/features/IFeatureManager.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyNormalFeatureTypeHandler.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::liveops::surveys {

namespace {

/// Waits for a shown view, and closes it if the wait is cut short.
Routine WaitForView(Ref<ui::UIViewState> shown)
{
    co_yield Fiber::OnExit{[shown] {
        if (!shown->HasClosed() && !shown->View()->IsClosing())
            shown->View()->Close(0);
    }};
    co_yield shown->WaitForClose();
}

/// A view goes on only with a result of 1 or more; a forced close reads 0.
bool WentOn(const ui::UIViewState& shown)
{
    const Any result = shown.ClosingResult();
    const int* value = result.TryGet<int>();
    return value && *value >= 1;
}

} // namespace

SurveyNormalPopup::SurveyNormalPopup(Weak<SurveyManager> manager, Ref<IFeatureManager> featureManager,
                                     Ref<SurveyNormalFeatureTypeHandler> handler,
                                     Ref<SurveyLocalizationData> localizations)
    : manager(std::move(manager)),
      featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      localizations(std::move(localizations))
{}

void SurveyNormalPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const Ref<SurveyManager> surveys = manager.Lock();
    if (!surveys)
        return;
    if (const Ref<ActivatedFeatureInstanceData> survey = surveys->GetSurveyToShow(handler))
        popupFlow.AddPopup(RunSurvey(survey));
}

Routine SurveyNormalPopup::RunSurvey(Ref<ActivatedFeatureInstanceData> survey)
{
    const Ref<SurveyManager> surveys = manager.Lock();
    if (!surveys)
        co_return;
    surveys->SetCurrentSurvey(survey);
    const Ref<FeatureData> feature = survey->GetFeatureData();
    const Ref<SurveyMetaData> metaData =
        feature ? featureManager->GetFeatureInstanceMetaData<SurveyMetaData>(feature) : nullptr;
    // Nothing to ask yet: the survey stays, and the next run of the map's popups looks again.
    if (!metaData || !metaData->HasQuestions())
        co_return;

    // Without an intro there is nobody to ask, so the survey ends unshown.
    if (metaData->intro)
    {
        const Ref<ui::UIViewManager> views = ui::UIViewManager::Instance().Lock();
        const auto intro = views->ShowView<SurveyIntroView>();
        intro->View()->Initialize(metaData->intro->text, metaData->intro->buttons, surveys);
        co_yield WaitForView(intro);
        if (WentOn(*intro))
        {
            const auto questionnaire = views->ShowView<SurveyQuestionnaireView>();
            questionnaire->View()->Initialize(metaData->groups.value_or(std::vector<SurveyGroupData>()), surveys,
                                              localizations);
            co_yield WaitForView(questionnaire);
            if (WentOn(*questionnaire))
                co_yield surveys->Provider()->ShowRewards(metaData->reward);
        }
    }
    EndSurvey(survey);
}

void SurveyNormalPopup::EndSurvey(const Ref<ActivatedFeatureInstanceData>& survey)
{
    if (const Ref<SurveyManager> surveys = manager.Lock())
        surveys->SetCurrentSurvey(nullptr);
    featureManager->DeactivateFeature(handler, survey);
}

} // namespace fizzmere::liveops::surveys
