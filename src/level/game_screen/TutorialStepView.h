#pragma once

#include "core/math/Rect.h"
#include "level/data/Tutorial.h"
#include "ui/views/UIView.h"

// The view that shows one step of a level's tutorial.

namespace fizzmere::ui {
class UIButton;
class UIInstantiator;
} // namespace fizzmere::ui

namespace fizzmere::level {

struct TutorialViewParameters : Object
{
    /// Not yet translated.
    std::string message;
    Tutorial::Character character = {};
    std::optional<Vector3> fingerPosition;

    /// The area swallows every tap; with its button, a tap also dismisses the view.
    bool enableInvisibleDismissArea = false;
    bool enableInvisibleDismissAreaButton = false;

    /// Called by Dismiss only.
    std::function<void()> closed;
};

/// One step of a tutorial: a speech bubble, and things that point. Shown with a Ref<TutorialViewParameters>.
/// Positions are in the world; their z is ignored. A pooled view starts each showing as a new one.
class TutorialStepView : public ui::UIView
{
public:
    void Dismiss();
    void SetMessage(const std::string& text);

    /// Has the font draw a step's message and the character's name as this view, waiting in its pool, would print
    /// them, so that the frame that shows the step draws no glyphs.
    void DrawAhead(const std::string& text, Tutorial::Character character);

    /// From 0, at the bottom of the message area, to 1.
    void PositionMessage(float position);
    void MoveMessage(Vector2 offset);

    /// Moves the message, if it covers the board, the HUD, the pointers or what the step shows, to the nearest place
    /// on the screen that covers none: first up or down, then into the room beside the board. Where no such place is
    /// left it may cover the board, and then the HUD, but never what the step points at; with no place at all it
    /// stays. In the world; an empty board is left out.
    void KeepMessageClear(const Rect& board, const std::vector<Rect>& shown, const std::vector<Rect>& hud = {});

    // Without a position they hide.
    void ShowFinger(std::optional<Vector3> position);
    void ShowBoosterButtonArrow(std::optional<Vector3> position);

    void CreateDownArrow(Vector3 position);
    void RemoveDownArrows();
    void HideDismissArea() { invisibleDismissArea->SetActive(false); }

    static void Describe(TypeBuilder<TutorialStepView>& type);

private:
    void ViewLoad(const ui::ViewParameters& showParameters) override;
    void ViewWillAppear() override;
    void ViewUnload() override;
    /// The finger and the arrows that show.
    std::vector<Weak<SceneObject>> PointerObjects() const;

    Weak<ui::UIInstantiator> speechBubble;
    Weak<SceneObject> finger;
    Weak<SceneObject> boosterButtonArrow;

    /// Hidden; the arrows are copies of it.
    Weak<SceneObject> downArrow;
    Weak<SceneObject> invisibleDismissArea;
    Weak<ui::UIButton> invisibleDismissAreaButton;
    Weak<ui::UIElement> messageArea;

    Ref<TutorialViewParameters> parameters;

    /// Once in each showing.
    bool isDismissed = false;
    std::vector<Weak<SceneObject>> downArrows;
    /// Where the template puts the bubble, so that a pooled view starts each showing with it there.
    std::optional<Vector3> bubbleHome;
};

} // namespace fizzmere::level
