/*
 * Sets up the surveys from the game's services and turns answers into analytics reports. The
 * constructor creates the feature handler, the localizations and the map popup. That popup asks
 * for a survey to show, makes it the current one and opens the views, which send their answers
 * back here. Each report takes its id and name from the current survey, so answers have to arrive
 * before the popup clears it.
 */
#include "liveops/surveys/SurveyManager.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "liveops/features/IFeatureManager.h"
#include "liveops/surveys/SurveyLocalizationData.h"
#include "liveops/surveys/SurveyManagerPopups.h"
#include "liveops/surveys/SurveyNormalFeatureTypeHandler.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere::liveops::surveys {

void SurveyManager::RegisterTypes(TypeModule& module)
{
    SurveyNormalFeatureTypeHandler::RegisterTypes(module);
    SurveyAnalytics::RegisterTypes(module);
    module.Add<SurveyManager>("VelmoraModules.Surveys.SurveyManager");
    module.Add<SurveyNormalPopup>("SurveyNormalPopup");
}

SurveyManager::SurveyManager(Ref<IFeatureManager> featureManager, Ref<map::IMapPopupManager> mapPopupManager,
                             Ref<ISurveyProvider> provider, Ref<analytics::IAnalytics> analytics)
    : featureManager(std::move(featureManager)), provider(std::move(provider)), analytics(std::move(analytics))
{
    // Three arguments have been moved into members by now, so the members are tested;
    // mapPopupManager is not stored and is tested directly. The first missing one in this order is
    // named in the error.
    for (const auto& [given, name] : {std::pair<bool, const char*>{bool(this->featureManager), "featureManager"},
                                      {bool(mapPopupManager), "mapPopupManager"},
                                      {bool(this->provider), "provider"},
                                      {bool(this->analytics), "analytics"}})
        if (!given)
            throw Error(ErrorKind::ArgumentNull, name);
    featureHandlers.push_back(New<SurveyNormalFeatureTypeHandler>(this->featureManager));
    localizations = New<SurveyLocalizationData>();
    // The handler has to be in the list before this call, or GetHandler would throw. The popup
    // holds the manager weakly and so does not keep it alive.
    mapPopupManager->RegisterPopupObject(New<SurveyNormalPopup>(
        this, this->featureManager, GetHandler<SurveyNormalFeatureTypeHandler>(), localizations));
}

void SurveyManager::ThrowHandlerNotFound()
{
    // Being [[noreturn]], this lets GetHandler end without a return value.
    throw Error(ErrorKind::InvalidOperation, "FeatureHandler not found!");
}

Ref<ActivatedFeatureInstanceData> SurveyManager::GetSurveyToShow(const Ref<IFeatureTypeHandler>& handler) const
{
    const auto surveys = featureManager->GetActivatedFeatures(handler);
    return surveys.empty() ? nullptr : surveys.front();
}

SurveyResultData SurveyManager::CreateSurveyResultData(int page) const
{
    SurveyResultData result;
    result.pageNumber = page;
    if (!currentSurveyData)
        return result;
    result.surveyId = currentSurveyData->Id();
    // Without feature data or metadata the name stays empty, but the id is still reported.
    if (const Ref<FeatureData> feature = currentSurveyData->GetFeatureData())
        if (const auto metaData = featureManager->GetFeatureInstanceMetaData<SurveyMetaData>(feature))
            result.surveyName = metaData->name;
    return result;
}

void SurveyManager::SendIntroAnswer(std::string question, std::string answer)
{
    SurveyResultData result = CreateSurveyResultData(0);
    result.answerResults.push_back({std::move(question), std::move(answer)});
    Report(std::move(result));
}

void SurveyManager::SendPageAnswers(int page, std::vector<std::pair<std::string, std::string>> answers)
{
    SurveyResultData result = CreateSurveyResultData(page);
    for (auto& [question, answer] : answers)
        result.answerResults.push_back({std::move(question), std::move(answer)});
    // An empty list is reported too, as a page without answers.
    Report(std::move(result));
}

void SurveyManager::Report(SurveyResultData result)
{
    // The constructor rejects a null analytics, so no check is needed here.
    SurveyAnalytics::LogSurveyResultsEvent(*analytics, result);
}

} // namespace fizzmere::liveops::surveys
