/*
 * Shows one tutorial step as a speech bubble with a finger and arrows, in a view that is reused
 * from a pool. ViewLoad takes the parameters and clears what the last showing left; ViewWillAppear
 * then fills the bubble and places the finger from them. After that the message can be placed and
 * arrows added. KeepMessageClear sees only the pointers that show at the moment of the call, so it
 * belongs after them. Dismiss reports through the closed callback and then closes the view.
 */
#include "level/game_screen/TutorialStepView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "ui/input/UIButton.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"

namespace fizzmere::level {

using popups::TutorialSpeechBubble;

namespace {

// Takes only x and y from the position and keeps the object's own z. Without a position the object
// is hidden and stays where it was.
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
    // A showing without parameters gets default ones, so the methods that follow can read them
    // without a null check.
    parameters = Parameter(0).GetOr<Ref<TutorialViewParameters>>(New<TutorialViewParameters>());
    downArrow->SetActive(false);
    isDismissed = false;
    RemoveDownArrows();
    SceneObject& bubble = *speechBubble->Owner();
    // Remembered at the first load only: by the next one PositionMessage, MoveMessage or
    // KeepMessageClear may have moved the bubble, and that place must not become its home.
    if (!bubbleHome)
        bubbleHome = bubble.LocalPosition();
    bubble.SetLocalPosition(*bubbleHome);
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

/// The view waits in its pool for the next step, and must not keep the HUD of this one's level.
void TutorialStepView::ViewUnload()
{
    // Null until the first ViewLoad. The parameters themselves stay until the next showing
    // replaces them.
    if (parameters)
        parameters->closed = nullptr;
}

void TutorialStepView::Dismiss()
{
    // The flag is set before the callback runs, so a second tap, or a Dismiss from within closed,
    // returns here and closed runs at most once a showing.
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

void TutorialStepView::DrawAhead(const std::string& text, Tutorial::Character character)
{
    if (const Weak<TutorialSpeechBubble> bubble = speechBubble->GetInstance<TutorialSpeechBubble>())
        bubble->DrawAhead(text, character);
}

void TutorialStepView::PositionMessage(float position)
{
    // The bubble's own height is taken off the range, which keeps it inside the area: with an area
    // 800 high and a bubble of 200, position 0 gives -300, 0.5 gives 0 and 1 gives 300.
    const float y = (messageArea->Size().y - speechBubble->Size().y) * (position - 0.5f);
    SceneObject& bubble = *speechBubble->Owner();
    const Vector3 place = messageArea->Owner()->TransformPoint({0, y, 0});
    // The centre of the area in x too, which a message moved aside on the other screen shape must leave.
    bubble.SetPosition({place.x, place.y, bubble.Position().z});
}

void TutorialStepView::MoveMessage(Vector2 offset)
{
    speechBubble->Owner()->SetLocalPosition(speechBubble->Owner()->LocalPosition() + Vector3(offset, 0));
}

void TutorialStepView::KeepMessageClear(const Rect& board, const std::vector<Rect>& shown, const std::vector<Rect>& hud)
{
    constexpr float Margin = 16;
    SceneObject& bubble = *speechBubble->Owner();
    // Scaled to world units, in which the board and the other areas are given.
    const Vector2 size = speechBubble->Size() * Vector2(bubble.WorldScale());
    const Weak<Camera> camera = ViewCamera();
    const Rect screen = Rect::FromMinMax(Vector2(camera->ViewportToWorldPoint({0, 0, 0})),
                                         Vector2(camera->ViewportToWorldPoint({1, 1, 0})));
    const bool hasBoard = board.width > 0 && board.height > 0;

    // These areas are barred in all three passes below, unlike the board and the HUD. The pointers
    // join them with the bounds of each of their UI parts.
    std::vector<Rect> inSight = shown;
    for (const Weak<SceneObject>& pointer : PointerObjects())
        for (const Weak<ui::UIElement>& part : pointer->GetComponentsInChildren<ui::UIElement>())
            inSight.push_back(Rect::FromCenter(Vector2(part->Owner()->Position()),
                                               part->Size() * Vector2(part->Owner()->WorldScale())));

    // Where the bubble's centre may lie with the whole bubble on the screen. The extra half unit
    // lets a bubble flush with an edge pass despite rounding.
    const Rect inner = Rect::FromMinMax(screen.Min() + size / 2.f - 0.5f, screen.Max() - size / 2.f + 0.5f);
    const auto isClear = [&](Vector2 center, bool ofBoard, bool ofHud) {
        const Rect message = Rect::FromCenter(center, size);
        const auto covers = [&](const Rect& area) { return message.Overlaps(area); };
        return inner.Contains(center) && !(ofBoard && covers(board)) && !(ofHud && std::ranges::any_of(hud, covers)) &&
               std::ranges::none_of(inSight, covers);
    };

    const Vector2 current(bubble.Position());
    std::vector<float> columns{current.x};
    // With a screen from -500 to 500 and a bubble 200 high, the edge rows are 384 and -384. A
    // board with its top at 300 adds a row at 416, which isClear turns down, as inner ends at
    // 400.5.
    std::vector<float> rows{current.y, screen.YMax() - Margin - size.y / 2, screen.YMin() + Margin + size.y / 2};
    const auto addRowsBeside = [&](const Rect& area) {
        rows.insert(rows.end(), {area.YMax() + Margin + size.y / 2, area.YMin() - Margin - size.y / 2});
    };
    if (hasBoard)
    {
        const float left = board.XMin() - screen.XMin(), right = screen.XMax() - board.XMax();
        // The middle of the wider strip beside the board, the left one on a tie. A board from -300
        // to 400 on a screen from -600 to 600 leaves 300 and 200, so x is -450.
        columns.push_back(left >= right ? (screen.XMin() + board.XMin()) / 2 : (board.XMax() + screen.XMax()) / 2);
        addRowsBeside(board);
    }
    std::ranges::for_each(hud, addRowsBeside);
    rows.push_back(screen.Center().y);
    // The current row has distance 0 and comes first, so a message that is already clear stays
    // put. Equal distances keep the order in which they were added.
    std::ranges::stable_sort(rows, {}, [&](float y) { return std::abs(y - current.y); });

    // Where no room is left, the message may cover what is dark of the board, and last the HUD.
    for (const auto [ofBoard, ofHud] : {std::pair{hasBoard, true}, std::pair{false, true}, std::pair{false, false}})
        for (const float x : columns)
            for (const float y : rows)
                if (isClear({x, y}, ofBoard, ofHud))
                {
                    bubble.SetPosition({x, y, bubble.Position().z});
                    return;
                }
}

std::vector<Weak<SceneObject>> TutorialStepView::PointerObjects() const
{
    std::vector<Weak<SceneObject>> pointers{finger, boosterButtonArrow};
    pointers.insert(pointers.end(), downArrows.begin(), downArrows.end());
    std::erase_if(pointers, [](const Weak<SceneObject>& pointer) { return !pointer || !pointer->IsActiveSelf(); });
    return pointers;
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
    // The template is kept hidden, so ShowAt has to switch the copy on. The list lets
    // PointerObjects report the arrow and RemoveDownArrows destroy it.
    ShowAt(*downArrows.emplace_back(Instantiate(downArrow, Owner())), position);
}

void TutorialStepView::RemoveDownArrows()
{
    for (const Weak<SceneObject>& arrow : std::exchange(downArrows, {}))
        arrow->Destroy();
}

} // namespace fizzmere::level
