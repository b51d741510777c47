/*
 * Shows one statement with a row of answer buttons and reports the picked answer. Initialize fits
 * the row to the question by reusing the buttons already under the layout and making the missing
 * ones, then points each at OnOptionClick. A click moves the highlight to the pressed button and
 * calls the handler given to Initialize, so a player may change the answer and the handler runs
 * again.
 */
#include "liveops/surveys/SurveyMultiOptionsView.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "liveops/surveys/SurveyButton.h"
#include "liveops/surveys/SurveyLocalizationData.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/layouts/UIFlowLayout.h"

namespace fizzmere::liveops::surveys {

void SurveyMultiOptionsView::Describe(TypeBuilder<SurveyMultiOptionsView>& type)
{
    type.Name("SurveyMultiOptionsView")
        .Base<Component>()
        .Field("statementLabel", &SurveyMultiOptionsView::statementLabel)
        .Field("surveyButtonsLayout", &SurveyMultiOptionsView::surveyButtonsLayout)
        .Field("surveyButtonTemplate", &SurveyMultiOptionsView::surveyButtonTemplate)
        .Method("OnOptionClick", &SurveyMultiOptionsView::OnOptionClick);
}

void SurveyMultiOptionsView::Initialize(SurveyQuestionData shown, Ref<SurveyLocalizationData> texts,
                                        ChoiceHandler onChoose)
{
    if (const auto& settings = ui::UIProjectSettings::Get(); settings && settings->defaultFont)
        statementLabel->SetFont(settings->defaultFont);
    localizations = std::move(texts);
    question = std::move(shown);
    onChooseOption = std::move(onChoose);
    currentActiveButton = nullptr;
    statementLabel->SetText(question.question);

    // Hidden buttons of an earlier, longer statement are reused too, so that none pile up.
    const Weak<SceneObject> layout = surveyButtonsLayout->Owner();
    surveyButtons.clear();
    for (const Weak<SceneObject>& child : layout->Children())
        if (const auto button = child->GetComponent<SurveyButton>())
            surveyButtons.push_back(button);
    // All are switched off first, so a question with fewer answers leaves the surplus hidden: 5
    // buttons and 3 answers keep the last 2 inactive.
    for (const Weak<SurveyButton>& button : surveyButtons)
    {
        button->SetActiveVisiualsState(false);
        button->Owner()->SetActive(false);
    }

    // New buttons keep their template's width and take the layout's height.
    const float height = ui::GetElementSize(*surveyButtonsLayout).y;
    while (surveyButtons.size() < question.answers.size())
    {
        const Weak<SurveyButton> button = Instantiate(surveyButtonTemplate, layout);
        button->Owner()->SetLayerRecursively(Owner()->Layer());
        if (const Weak<ui::UIElement> element = button->Owner()->GetComponent<ui::UIElement>())
            element->SetSize({element->Size().x, height});
        button->SetActiveVisiualsState(false);
        surveyButtons.push_back(button);
    }

    for (std::size_t i = 0; i < question.answers.size(); ++i)
    {
        const Weak<SurveyButton>& button = surveyButtons[i];
        button->Owner()->SetActive(true);
        button->Owner()->SetName("SurveyButton" + std::to_string(i));
        // OnOptionClick is passed by name, so this string has to match the one in Describe.
        button->Initialize(localizations->GetAnswerButtonText(question.answers[i]), Owner(), "OnOptionClick");
    }
    surveyButtonsLayout->Layout();
}

void SurveyMultiOptionsView::OnOptionClick(const ui::UIEvent& event)
{
    // The button comes from the payload if it holds one, else from the object that sent the event;
    // with neither, the click is dropped and the earlier choice stands.
    const auto* payload = event.payload.TryGet<Weak<SurveyButton>>();
    const Weak<SurveyButton> pressed = payload && *payload ? *payload
                                       : event.sender      ? event.sender->GetComponent<SurveyButton>()
                                                           : nullptr;
    if (!pressed)
        return;
    // The old highlight goes off before the new one comes on, so pressing the same button twice
    // leaves it highlighted.
    if (currentActiveButton)
        currentActiveButton->SetActiveVisiualsState(false);
    currentActiveButton = pressed;
    currentActiveButton->SetActiveVisiualsState(true);
    if (onChooseOption)
        onChooseOption(question, currentActiveButton->LabelText());
}

} // namespace fizzmere::liveops::surveys
