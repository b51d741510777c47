/*
 * Shows the intro question and turns a click into one reported answer and a closing result.
 * Initialize fills up to two button slots and binds each button to a handler by name, and the
 * handlers read the answer from the click's payload. Both handlers and the close button meet in
 * Answer, which reports through the manager before it closes the view.
 */
#include "liveops/surveys/SurveyIntroView.h"

#include "core/types/TypeBuilder.h"
#include "liveops/surveys/SurveyManager.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/layouts/UIGridLayout.h"

#include <fmt/format.h>

namespace fizzmere::liveops::surveys {

void SurveyIntroView::Describe(TypeBuilder<SurveyIntroView>& type)
{
    // Initialize refers to the two option handlers by these strings, so a rename has to be made in
    // both places.
    type.Name("SurveyIntroView")
        .Base<UIView>()
        .Field("questionLabel", &SurveyIntroView::questionLabel)
        .Field("grid", &SurveyIntroView::grid)
        .Field("positiveButtonInstantiator", &SurveyIntroView::positiveButtonInstantiator)
        .Field("negativeButtonInstantiator", &SurveyIntroView::negativeButtonInstantiator)
        .Method("OnPositiveOptionClick", &SurveyIntroView::OnPositiveOptionClick)
        .Method("OnNegativeOptionClick", &SurveyIntroView::OnNegativeOptionClick)
        .Method("OnCloseClicked", &SurveyIntroView::OnCloseClicked);
}

void SurveyIntroView::Initialize(const std::string& text, const std::vector<SurveyButtonData>& buttons,
                                 Weak<SurveyManager> manager)
{
    questionLabel->SetText(text);
    surveyManager = std::move(manager);
    // Both slots start hidden, so a kind of button without an entry stays hidden.
    positiveButtonInstantiator->Owner()->SetActive(false);
    negativeButtonInstantiator->Owner()->SetActive(false);
    grid->numColums = static_cast<int>(buttons.size());

    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        const SurveyButtonData& entry = buttons[i];
        const bool positive = entry.Continues();
        const Weak<ui::UIInstantiator>& slot = positive ? positiveButtonInstantiator : negativeButtonInstantiator;
        slot->Owner()->SetActive(true);
        // The index and the label form the name: entry 0 with the label "Yes" becomes "0_Yes".
        slot->Owner()->SetName(fmt::format("{}_{}", i, entry.label));
        const Weak<SceneObject> copy = slot->GetInstance();
        if (!copy)
            continue;
        if (const auto button = copy->GetComponentInChildren<ui::UIButton>(Inactive::Include))
        {
            button->receiver = Owner();
            button->methodName = positive ? "OnPositiveOptionClick" : "OnNegativeOptionClick";
            // The handlers ask for a std::string, and a payload of another type would be reported
            // as an empty answer.
            button->SetPayload(Any(entry.label));
        }
        if (const auto label = copy->GetComponentInChildren<ui::UILabel>(Inactive::Include))
            label->SetText(entry.label);
    }
    grid->Layout();
}

void SurveyIntroView::Answer(const std::string& answer, int result)
{
    // A second click while the view is closing stops here, so the answer is not reported twice.
    if (IsClosing())
        return;
    // If the manager is gone the answer is lost, but the view still closes.
    if (const Ref<SurveyManager> manager = surveyManager.Lock())
        manager->SendIntroAnswer(questionLabel->Text(), answer);
    Close(result);
}

void SurveyIntroView::OnPositiveOptionClick(const ui::UIEvent& event)
{
    const auto* label = event.payload.TryGet<std::string>();
    Answer(label ? *label : std::string(), 1);
}

void SurveyIntroView::OnNegativeOptionClick(const ui::UIEvent& event)
{
    const auto* label = event.payload.TryGet<std::string>();
    Answer(label ? *label : std::string(), 0);
}

void SurveyIntroView::OnCloseClicked()
{
    Answer("Cancel", 0);
}

} // namespace fizzmere::liveops::surveys
