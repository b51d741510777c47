#pragma once

#include "liveops/surveys/SurveyMetaData.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIGridLayout;
class UIInstantiator;
class UILabel;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::liveops::surveys {

class SurveyManager;

/// Asks whether the player will take part. Closes with 1 to go on, 0 to stop, after reporting the answer.
class SurveyIntroView : public ui::UIView
{
public:
    /// At most one continue and one cancel button show: a later entry of a kind takes over its slot.
    void Initialize(const std::string& text, const std::vector<SurveyButtonData>& buttons, Weak<SurveyManager> manager);

    void OnPositiveOptionClick(const ui::UIEvent& event);
    void OnNegativeOptionClick(const ui::UIEvent& event);
    void OnCloseClicked();

    static void Describe(TypeBuilder<SurveyIntroView>& type);

private:
    void Answer(const std::string& answer, int result);

    Weak<ui::UILabel> questionLabel;
    Weak<ui::UIGridLayout> grid;
    Weak<ui::UIInstantiator> positiveButtonInstantiator;
    Weak<ui::UIInstantiator> negativeButtonInstantiator;
    Weak<SurveyManager> surveyManager;
};

} // namespace fizzmere::liveops::surveys
