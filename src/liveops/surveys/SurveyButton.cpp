/*
 * Combines a label, a click target and two state handlers into one survey button. Initialize sets
 * the caption and routes the click, while the look and the clickability are switched separately,
 * so an unselected button can still take clicks. A missing label, button or handler is skipped.
 */
#include "liveops/surveys/SurveyButton.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "liveops/surveys/StateHandlers.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"

namespace fizzmere::liveops::surveys {

void SurveyButton::Describe(TypeBuilder<SurveyButton>& type)
{
    type.Name("SurveyButton")
        .Base<Component>()
        .Field("optionLabel", &SurveyButton::optionLabel)
        .Field("optionButton", &SurveyButton::optionButton);
}

std::string SurveyButton::LabelText() const
{
    // A button without a label reads the same as one with an empty text.
    return optionLabel ? optionLabel->Text() : std::string();
}

void SurveyButton::SetLabelText(const std::string& text)
{
    if (optionLabel)
        optionLabel->SetText(text);
}

void SurveyButton::Initialize(const std::string& caption, Weak<SceneObject> receiver, std::string handlerName)
{
    SetLabelText(caption);
    if (!optionButton)
        return;
    optionButton->receiver = std::move(receiver);
    optionButton->methodName = std::move(handlerName);
    // The payload is a weak reference, so the receiver can tell which button was clicked without
    // keeping it alive. A handler has to read it as Weak<SurveyButton>.
    optionButton->SetPayload(Any(Weak<SurveyButton>(this)));
}

Weak<SpriteStateHandler> SurveyButton::SpriteStates()
{
    if (!spriteStateHandler)
        spriteStateHandler = Owner()->GetComponent<SpriteStateHandler>();
    return spriteStateHandler;
}

Weak<FontStyleStateHandler> SurveyButton::FontStyleStates()
{
    if (!fontStyleStateHandler)
        fontStyleStateHandler = Owner()->GetComponentInChildren<FontStyleStateHandler>(Inactive::Include);
    return fontStyleStateHandler;
}

void SurveyButton::SetActiveVisiualsState(bool active)
{
    if (const auto sprites = SpriteStates())
        sprites->SetState(active);
    if (const auto styles = FontStyleStates())
        styles->SetState(active);
}

void SurveyButton::SetActiveButtonState(bool active)
{
    if (optionButton)
        optionButton->SetEnabled(active);
}

bool SurveyButton::IsClickable() const
{
    return optionButton && optionButton->IsEnabled();
}

} // namespace fizzmere::liveops::surveys
