/*
 * Turns one page of survey answers into an analytics event. The registration gives the records
 * their JSON keys and the event its fields, and the encoding of the answers relies on those keys.
 */
#include "liveops/surveys/SurveyAnalytics.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::liveops::surveys {

void SurveyAnalytics::RegisterTypes(TypeModule& module)
{
    module.Add<AnswerResultData>("VelmoraModules.Surveys.AnswerResultData")
        .Json("question", &AnswerResultData::question)
        .Json("answer", &AnswerResultData::answer);
    // The page number is "page" in this record but "surveyPage" in the event, so the two names
    // change independently.
    module.Add<SurveyResultData>("VelmoraModules.Surveys.SurveyResultData")
        .Json("surveyId", &SurveyResultData::surveyId)
        .Json("surveyName", &SurveyResultData::surveyName)
        .Json("page", &SurveyResultData::pageNumber)
        .Json("answers", &SurveyResultData::answerResults);
    module.Add<SurveyResultsEvent>("VelmoraModules.Surveys.SurveyAnalytics.SurveyResults")
        .Base<analytics::BasicEvent>()
        .Attributes(analytics::EventAttribute{"surveyResults"})
        .Field("surveyId", &SurveyResultsEvent::surveyId)
        .Field("surveyName", &SurveyResultsEvent::surveyName)
        .Field("surveyPage", &SurveyResultsEvent::surveyPage)
        .Field("surveyAnswers", &SurveyResultsEvent::surveyAnswers);
}

std::string SurveyResultData::GetAnswersAsJSON() const
{
    // Only the list is encoded, since id, name and page have event fields of their own. One answer
    // "Yes" to "Play?" gives [{"question":"Play?","answer":"Yes"}].
    return runtime::JsonSerializer::Encode(answerResults);
}

void SurveyAnalytics::LogSurveyResultsEvent(analytics::IAnalytics& analytics, const SurveyResultData& result)
{
    SurveyResultsEvent event;
    event.surveyId = result.surveyId;
    event.surveyName = result.surveyName;
    event.surveyPage = result.pageNumber;
    event.surveyAnswers = result.GetAnswersAsJSON();
    analytics.LogEvent(std::move(event));
}

} // namespace fizzmere::liveops::surveys
