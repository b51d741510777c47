/*
 * Turns press, hover and click messages into button events and a call by name on a receiver.
 * OnPress and OnHeld track whether the button is pressed and the pointer is on it, which Update
 * needs to repeat a Hold button. OnClick fires the Click type, and the other types fire on the
 * press itself. All of these end in FireEvent, which raises Clicked before it calls the receiver.
 */
#include "ui/input/UIButton.h"

#include "content/instantiator/SerializeProperty.h"
#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/EngineLog.h"
#include "engine/input/BoxCollider.h"
#include "engine/time/Time.h"
#include "ui/views/GannetUIDebugData.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

namespace fizzmere::ui {

namespace {

// Shared by all buttons, and weak, so it does not keep the last one alive.
Weak<UIButton> lastActivated;

} // namespace

void UIButton::Describe(TypeBuilder<UIButton>& type)
{
    // The Receiver property has no storage of its own: it reads and writes the same two members as
    // the receiver and methodName fields.
    const auto getReceiver = [](const UIButton& button) {
        return content::MethodReference{button.receiver, button.methodName};
    };
    const auto setReceiver = [](UIButton& button, const content::MethodReference& target) {
        button.receiver = target.receiver;
        button.methodName = target.message;
    };
    type.Name("UIButton")
        .Base<Component>()
        .Field("receiver", &UIButton::receiver)
        .Field("methodName", &UIButton::methodName)
        .Field("ID", &UIButton::id)
        .Field("clickOnEscapeKey", &UIButton::clickOnEscapeKey)
        .Field("clickType", &UIButton::clickType)
        .Field("mood", &UIButton::mood)
        .Field("pressSpeedCurve", &UIButton::pressSpeedCurve)
        .Property("Receiver", getReceiver, setReceiver)
        .Method("OnPress", &UIButton::OnPress)
        .Method("OnHeld", &UIButton::OnHeld)
        .Method("OnClick", &UIButton::OnClick);
}

void UIButton::SetPayload(Any value)
{
    // Read before the move below takes the value away. A payload that gives no number makes the id
    // -1.
    id = value.GetOr(-1);
    payload = std::move(value);
}

Weak<UIButton> UIButton::LastActivatedButton()
{
    return lastActivated;
}

void UIButton::OnCreated()
{
    // A collider that is already there keeps its size.
    if (!Owner()->GetComponent<BoxCollider>())
        Owner()->AddComponent<BoxCollider>()->size = {GetElementSize(*this), 1};
}

/// The release will not reach it, and a Hold button would otherwise repeat by itself when it comes back.
void UIButton::OnDisabled()
{
    isPressed = isOnButton = false;
}

void UIButton::OnPress(bool isDown)
{
    if (!IsEnabled())
        return;
    if (isDown)
        PressedDown.Raise(*this);
    else if (isPressed && isOnButton)
        ButtonReleased.Raise(*this);

    // Set after the events, since the release test above needs the old state. Activity is asked
    // again because a PressedDown handler may have disabled the button, and the press must not
    // outlive that.
    isPressed = isOnButton = isDown && IsActiveAndEnabled();
    pressTimeStamp = Time::GameTime();
    if (isDown && clickType != ClickType::Click)
        FireEvent();
}

void UIButton::OnHeld(bool isOver)
{
    // The exchange stores the new state and returns the old one, so an event is raised when the
    // pointer crosses the edge during a press, not at every call.
    if (IsEnabled() && std::exchange(isOnButton, isOver) != isOver && isPressed)
        (isOver ? PressedDown : ButtonReleased).Raise(*this);
}

void UIButton::OnClick()
{
    if (!IsEnabled() || clickType != ClickType::Click)
        return;
    PressedDown.Raise(*this);
    FireEvent();
    ButtonReleased.Raise(*this);
}

void UIButton::Update()
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    if (clickOnEscapeKey && views && views->IsEscapeKeyDownAndAvailable(Owner()->Layer()))
        FireEvent();

    if (clickType != ClickType::Hold || !isPressed || !isOnButton)
        return;
    timeSinceLastEventFired += Time::DeltaTime();
    // The curve gives repeats a second for the time the press has lasted: at 4 the button fires
    // again after 0.25 seconds, at 0 it does not repeat.
    if (timeSinceLastEventFired * pressSpeedCurve.Evaluate(Time::GameTime() - pressTimeStamp) > 1)
        FireEvent();
}

void UIButton::FireEvent()
{
    // Reset on the first press too, so the first repeat is timed from there.
    timeSinceLastEventFired = 0;
    Clicked.Raise(*this);
    // Tested after Clicked, whose handlers may have removed the owner or the receiver.
    if (Owner() && receiver && !methodName.empty())
        EngineLog::Guard([this] { CallReceiver(); });
}

void UIButton::CallReceiver()
{
    lastActivated = this;
    // Such an object is logged under its parent's name: "a_temp_1" below "Shop" appears as "Shop".
    const bool isNamedByParent = Owner()->Name().find("_temp_") != std::string::npos && Owner()->Parent();
    GannetUIDebugData::LogAction(fmt::format("Button:{},RecievingMethod:{},Payload:{}",
                                             (isNamedByParent ? Owner()->Parent() : Owner())->Name(), methodName,
                                             Payload().IsNone() ? "null" : Payload().ToString()));

    // An inactive receiver is passed over without an error; an active one that does not take the
    // message causes the throw.
    if (receiver->IsActiveInHierarchy() && !receiver->SendMessage(methodName, Any(UIEvent{Owner(), Payload()})))
        throw Error(fmt::format("The button {} calls {}, which nothing on {} describes", Owner()->Path(), methodName,
                                receiver->Name()));
}

} // namespace fizzmere::ui
