#pragma once

#include "core/object/Event.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"

// The UI's buttons, and what they call when clicked.

namespace fizzmere::ui {

/// What a button's receiver is called with, if it takes an argument.
struct UIEvent
{
    Weak<SceneObject> sender;
    Any payload;
};

/// Fires when it is clicked: raises Clicked, then calls a described method by name on its receiver.
/// It adds a collider, the size of its element, if its object has none.
class UIButton : public Component
{
public:
    enum class ClickType
    {
        Click,
        Press,
        /// Fires on the press and again, by `pressSpeedCurve`, while it is held.
        Hold,
    };

    /// For the button's look and sounds.
    enum class ButtonMood
    {
        Neutral,
        Confirm,
        Dismiss,
    };

    Event<UIButton&> PressedDown;
    Event<UIButton&> ButtonReleased;
    Event<UIButton&> Clicked;

    Weak<SceneObject> receiver;
    std::string methodName;

    /// The back key fires it while its view is the topmost.
    bool clickOnEscapeKey = false;
    ClickType clickType = ClickType::Click;
    ButtonMood mood = ButtonMood::Neutral;

    /// Repetitions a second, by the seconds held.
    AnimationCurve pressSpeedCurve;

    Any Payload() const { return id >= 0 ? Any(id) : payload; }
    void SetPayload(Any value);

    /// -1 when the payload is no integer.
    int PayloadAsInt() const { return id; }

    /// The last button that called a receiver.
    static Weak<UIButton> LastActivatedButton();

    static void Describe(TypeBuilder<UIButton>& type);

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnPress(bool isDown);
    void OnHeld(bool isOver);
    void OnClick();
    void Update() override;
    void FireEvent();
    void CallReceiver();

    int id = -1;
    Any payload;
    float pressTimeStamp = 0;
    float timeSinceLastEventFired = 0;
    bool isPressed = false;
    bool isOnButton = false;
};

} // namespace fizzmere::ui
