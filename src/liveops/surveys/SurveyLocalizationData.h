#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::liveops::surveys {

struct SurveyAnswerData;

/// The texts of the survey's own buttons, in the player's language.
class SurveyLocalizationData : public Object
{
public:
    std::string GetNextButtonText() const;
    std::string GetFinishButtonText() const;

    /// The three standard answers translated, any other answer as it is.
    std::string GetAnswerButtonText(const SurveyAnswerData& answer) const;
};

} // namespace fizzmere::liveops::surveys
