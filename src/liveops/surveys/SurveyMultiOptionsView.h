#pragma once

#include "engine/scene/Component.h"
#include "liveops/surveys/SurveyMetaData.h"

#include <functional>
#include <vector>

namespace fizzmere::ui {
class UIFlowLayout;
class UILabel;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::liveops::surveys {

class SurveyButton;
class SurveyLocalizationData;

/// One statement of the questionnaire and a row of its answers, of which the player picks one.
class SurveyMultiOptionsView : public Component
{
public:
    /// Given the question and the text of the picked answer's button.
    using ChoiceHandler = std::function<void(const SurveyQuestionData&, const std::string&)>;

    /// Reuses the buttons of an earlier statement, and makes those that are missing.
    void Initialize(SurveyQuestionData shown, Ref<SurveyLocalizationData> texts, ChoiceHandler onChoose);

    /// The payload is the pressed SurveyButton.
    void OnOptionClick(const ui::UIEvent& event);

    const SurveyQuestionData& Question() const { return question; }
    const std::vector<Weak<SurveyButton>>& Buttons() const { return surveyButtons; }

    static void Describe(TypeBuilder<SurveyMultiOptionsView>& type);

private:
    Weak<ui::UILabel> statementLabel;
    Weak<ui::UIFlowLayout> surveyButtonsLayout;
    Weak<SurveyButton> surveyButtonTemplate;
    SurveyQuestionData question;
    ChoiceHandler onChooseOption;
    std::vector<Weak<SurveyButton>> surveyButtons;
    Weak<SurveyButton> currentActiveButton;
    Ref<SurveyLocalizationData> localizations;
};

} // namespace fizzmere::liveops::surveys
