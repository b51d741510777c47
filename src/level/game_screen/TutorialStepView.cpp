#include "level/game_screen/TutorialStepView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "ui/input/UIButton.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::level {

using popups::TutorialSpeechBubble;

namespace {

void ShowAt(SceneObject& object, std::optional<Vector3> position)
{
    object.SetActive(position.has_value());
    if (position)
        object.SetPosition({Vector2(*position), object.Position().z});
}

} // namespace

void TutorialStepView::Describe(TypeBuilder<TutorialStepView>& type)
{
    type.Name("TutorialStepView")
        .Base<UIView>()
        .Field("speechBubble", &TutorialStepView::speechBubble)
        .Field("finger", &TutorialStepView::finger)
        .Field("boosterButtonArrow", &TutorialStepView::boosterButtonArrow)
        .Field("downArrow", &TutorialStepView::downArrow)
        .Field("invisibleDismissArea", &TutorialStepView::invisibleDismissArea)
        .Field("invisibleDismissAreaButton", &TutorialStepView::invisibleDismissAreaButton)
        .Field("messageArea", &TutorialStepView::messageArea)
        .Method("Dismiss", &TutorialStepView::Dismiss);
}

void TutorialStepView::ViewLoad(const ui::ViewParameters&)
{
    parameters =
        Parameter(0).IsNone() ? New<TutorialViewParameters>() : Parameter(0).Get<Ref<TutorialViewParameters>>();
    downArrow->SetActive(false);
}

void TutorialStepView::ViewWillAppear()
{
    SetMessage(L::Get(parameters->message));
    speechBubble->GetInstance<TutorialSpeechBubble>()->SetCharacter(parameters->character);
    ShowFinger(parameters->fingerPosition);
    ShowBoosterButtonArrow({});
    invisibleDismissArea->SetActive(parameters->enableInvisibleDismissArea);
    invisibleDismissAreaButton->SetEnabled(parameters->enableInvisibleDismissAreaButton);
}

void TutorialStepView::Dismiss()
{
    if (std::exchange(isDismissed, true))
        return;
    if (parameters->closed)
        parameters->closed();
    Close(0);
}

void TutorialStepView::SetMessage(const std::string& text)
{
    speechBubble->GetInstance<TutorialSpeechBubble>()->SetMessage(text);
}

void TutorialStepView::PositionMessage(float position)
{
    const float y = (messageArea->Size().y - speechBubble->Size().y) * (position - 0.5f);
    SceneObject& bubble = *speechBubble->Owner();
    bubble.SetPosition({bubble.Position().x, messageArea->Owner()->TransformPoint({0, y, 0}).y, bubble.Position().z});
}

void TutorialStepView::MoveMessage(Vector2 offset)
{
    speechBubble->Owner()->SetLocalPosition(speechBubble->Owner()->LocalPosition() + Vector3(offset, 0));
}

void TutorialStepView::ShowFinger(std::optional<Vector3> position)
{
    ShowAt(*finger, position);
}

void TutorialStepView::ShowBoosterButtonArrow(std::optional<Vector3> position)
{
    ShowAt(*boosterButtonArrow, position);
}

void TutorialStepView::CreateDownArrow(Vector3 position)
{
    ShowAt(*downArrows.emplace_back(Instantiate(downArrow, Owner())), position);
}

void TutorialStepView::RemoveDownArrows()
{
    for (const Weak<SceneObject>& arrow : std::exchange(downArrows, {}))
        arrow->Destroy();
}

} // namespace fizzmere::level
