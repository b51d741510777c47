#pragma once

#include "liveops/features/FeatureData.h"
#include "liveops/surveys/SurveyRewardData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a survey is made of, as the backend sends it: its intro, questionnaire and reward.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::surveys {

/// One button of the intro: its caption, shown as it is, and what it does.
struct SurveyButtonData
{
    static constexpr std::string_view ActionContinue = "continue";
    static constexpr std::string_view ActionCancel = "cancel";

    /// Any other action cancels.
    bool Continues() const { return action == ActionContinue; }

    std::string label;
    std::string action;
};

/// One answer to a statement. The three standard answers are shown in the player's language, others as they are.
struct SurveyAnswerData
{
    static constexpr std::string_view Disagree = "Disagree";
    static constexpr std::string_view Neither = "Neither agree nor disagree";
    static constexpr std::string_view Agree = "Agree";

    std::string answer;
};

struct SurveyQuestionData
{
    std::string question;
    std::vector<SurveyAnswerData> answers;

    /// Not read: the question's place within its group once shuffled, set when it is shown.
    int id = 0;
};

/// The statements shown under one header, a few to a page.
struct SurveyGroupData
{
    std::string header;
    std::string subheader;
    std::vector<SurveyQuestionData> questions;
};

struct SurveyIntroData
{
    std::string text;
    std::vector<SurveyButtonData> buttons;
};

/// A "survey-normal" instance's questionnaire. The backend's tooling requires every member but the reward, yet what
/// it sends is not trusted: an absent list reads as empty, or as none for the groups, and an absent intro as a survey
/// with nothing to ask.
class SurveyMetaData : public FeatureMetaData
{
public:
    static void RegisterTypes(TypeModule& module);

    /// The first group has a question; a survey without one is not shown.
    bool HasQuestions() const { return groups && !groups->empty() && !groups->front().questions.empty(); }

    /// For analytics; sent with every answer.
    std::string name;
    std::optional<SurveyIntroData> intro;
    /// None when the backend sent no list, which is written back as null.
    std::optional<std::vector<SurveyGroupData>> groups;
    std::optional<SurveyRewardData> reward;
};

} // namespace fizzmere::liveops::surveys
