#pragma once

#include "analytics/client/BasicEvent.h"

#include <string>
#include <utility>
#include <vector>

// Reports the player's answers to a survey, a page at a time.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::liveops::surveys {

struct AnswerResultData
{
    std::string question;
    std::string answer;
};

/// The answers of one page, built for one report: page 0 is the intro, the questionnaire's pages count from 1.
struct SurveyResultData
{
    /// The answers alone, as a JSON array of {"question", "answer"} objects in their order.
    std::string GetAnswersAsJSON() const;

    std::string surveyId;
    std::string surveyName;
    int pageNumber = 0;
    std::vector<AnswerResultData> answerResults;
};

struct SurveyResultsEvent : analytics::BasicEvent
{
    analytics::RequiredParam<std::string> surveyId;
    analytics::RequiredParam<std::string> surveyName;
    analytics::RequiredParam<int> surveyPage;
    analytics::RequiredParam<std::string> surveyAnswers;
};

class SurveyAnalytics
{
public:
    static void RegisterTypes(TypeModule& module);

    /// "surveyResults" for one page.
    static void LogSurveyResultsEvent(analytics::IAnalytics& analytics, const SurveyResultData& result);
};

} // namespace fizzmere::liveops::surveys
