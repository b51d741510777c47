/*
 * Supplies the button texts of the surveys, using the English text itself as the key for L::Get.
 */
#include "liveops/surveys/SurveyLocalizationData.h"

#include "content/localization/L.h"
#include "liveops/surveys/SurveyMetaData.h"

namespace fizzmere::liveops::surveys {

std::string SurveyLocalizationData::GetNextButtonText() const
{
    return L::Get("Next");
}

std::string SurveyLocalizationData::GetFinishButtonText() const
{
    return L::Get("Finish");
}

std::string SurveyLocalizationData::GetAnswerButtonText(const SurveyAnswerData& answer) const
{
    // The match is exact: an answer that differs only in case or spacing is returned untranslated.
    for (const std::string_view standard :
         {SurveyAnswerData::Disagree, SurveyAnswerData::Neither, SurveyAnswerData::Agree})
        if (answer.answer == standard)
            return L::Get(standard);
    return answer.answer;
}

} // namespace fizzmere::liveops::surveys
