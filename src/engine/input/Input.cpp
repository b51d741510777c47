/*
 * Turns events posted at any time into a state that stands still for a frame. Post only queues
 * them; BeginFrame, run as the engine's input step, clears the marks of the last frame and applies
 * events from the front until one refuses. The queries read the resulting state. While the input
 * is taken, BeginFrame boils the queue down to taken presses instead and drops the rest.
 */
#include "engine/input/Input.h"

#include "engine/Engine.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace fizzmere {
namespace {

constexpr float AxisPerWheelNotch = 0.1f;
// Keys index their array directly by code, so it has 332 slots, most of them unused. A new key
// with a higher code must raise this count, or at() throws.
constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::JoystickButton1) + 1;

struct Switch
{
    bool isHeld = false;
    bool hasChanged = false;

    bool WentDown() const { return hasChanged && isHeld; }
    bool WentUp() const { return hasChanged && !isHeld; }

    /// False when the change must wait for the next frame.
    bool Set(bool isDown)
    {
        // A repeat of the present state is used up without counting as a change, so it never holds
        // up the queue.
        if (isDown == isHeld)
            return true;
        // When a press and its release are queued together, the press is applied and the release
        // refused. The next frame clears hasChanged first and then accepts the release.
        if (hasChanged)
            return false;
        *this = {isDown, true};
        return true;
    }
};

struct MouseMoved
{
    Vector2 position;
};

struct ButtonChanged
{
    MouseButton button;
    bool isDown;
};

struct KeyChanged
{
    KeyCode key;
    bool isDown;
};

struct WheelTurned
{
    float notches;
};

using InputEvent = std::variant<MouseMoved, ButtonChanged, KeyChanged, WheelTurned, Touch, std::string>;

bool IsLifted(const Touch& touch)
{
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

/// Each Take applies one event, or returns false to leave it and all later ones for the next frame.
struct State
{
    std::deque<InputEvent> pending;
    Vector2 mousePosition;
    std::array<Switch, 3> buttons;
    std::array<Switch, KeyCount> keys;
    std::vector<Touch> touches;
    std::optional<int> mouseFinger;
    float wheelNotches = 0;
    std::string typedText;
    bool multiTouchEnabled = true;
    bool isTaken = false;
    std::vector<TakenPress> takenPresses;

    Switch& Of(MouseButton button) { return buttons.at(static_cast<std::size_t>(button)); }
    Switch& Of(KeyCode key) { return keys.at(static_cast<std::size_t>(key)); }

    bool Take(const MouseMoved& event)
    {
        // A press or a release must be seen where it happened.
        if (event.position != mousePosition && std::ranges::any_of(buttons, &Switch::hasChanged))
            return false;
        mousePosition = event.position;
        return true;
    }

    bool Take(const ButtonChanged& event) { return Of(event.button).Set(event.isDown); }

    bool Take(const KeyChanged& event)
    {
        // A refused event comes back next frame, so it must return before it types, or its
        // character would appear twice. A repeat passes Set and types again.
        if (!Of(event.key).Set(event.isDown))
            return false;
        if (event.isDown && event.key == KeyCode::Backspace)
            typedText += '\b';
        if (event.isDown && event.key == KeyCode::Return)
            typedText += '\n';
        return true;
    }

    bool Take(const WheelTurned& event)
    {
        wheelNotches += event.notches;
        return true;
    }

    bool Take(const std::string& text)
    {
        typedText += text;
        return true;
    }

    bool Take(const Touch& event)
    {
        const auto known = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
        // Events of a finger that is not listed are used up without effect unless they begin a
        // touch. This covers fingers ignored while multi-touch is off and those still down when
        // DropAll cleared the list.
        if (known == touches.end())
            return event.phase != TouchPhase::Began || BeginTouch(event);
        // A beginning or a lift must stay visible for a whole frame. Plain moves do not wait:
        // several in one frame merge into the latest position.
        if (known->phase == TouchPhase::Began || IsLifted(*known))
            return false;

        // Only the finger that found the list empty drives the mouse. When it lifts while another
        // stays down, that other one does not take over.
        if (mouseFinger == event.fingerId)
        {
            if (!MoveMouseWith(event))
                return false;
            if (IsLifted(event))
                mouseFinger.reset();
        }
        *known = {event.fingerId, event.position, IsLifted(event) ? event.phase : TouchPhase::Moved};
        return true;
    }

    bool BeginTouch(const Touch& event)
    {
        // A new finger waits until the lifted ones have left the list. Otherwise the list would
        // not be empty, and the finger would neither move the mouse nor, with multi-touch off, be
        // listed at all.
        if (std::ranges::any_of(touches, IsLifted))
            return false;
        if (touches.empty())
        {
            if (!MoveMouseWith(event))
                return false;
            mouseFinger = event.fingerId;
        }
        if (touches.empty() || multiTouchEnabled)
            touches.push_back(event);
        return true;
    }

    bool MoveMouseWith(const Touch& touch)
    {
        // The move must come first, as a changed button refuses any move to another position. The
        // pair is applied whole or not at all: the button can refuse only if it has already
        // changed, and then the move got through only because the position was the same.
        return Take(MouseMoved{touch.position}) && Take(ButtonChanged{MouseButton::Left, !IsLifted(touch)});
    }

    void ForgetLastFrame()
    {
        // This has to run before any event is applied, since a mark left standing would block the
        // next change of that button or key.
        for (Switch& button : buttons)
            button.hasChanged = false;
        for (Switch& key : keys)
            key.hasChanged = false;
        std::erase_if(touches, IsLifted);
        for (Touch& touch : touches)
            touch.phase = TouchPhase::Stationary;
        wheelNotches = 0;
        typedText.clear();
        takenPresses.clear();
    }

    void TakePresses()
    {
        // Mouse moves are followed in order, so each release is listed where the mouse was at that
        // point. Canceled touches are not taps, and every repeat of a key counts as a press, since
        // no Switch filters them here.
        for (const InputEvent& event : pending)
        {
            if (const auto* moved = std::get_if<MouseMoved>(&event))
                mousePosition = moved->position;
            else if (const auto* button = std::get_if<ButtonChanged>(&event);
                     button && button->button == MouseButton::Left && !button->isDown)
                takenPresses.push_back({mousePosition, std::nullopt});
            else if (const auto* touch = std::get_if<Touch>(&event); touch && touch->phase == TouchPhase::Ended)
                takenPresses.push_back({touch->position, std::nullopt});
            else if (const auto* key = std::get_if<KeyChanged>(&event); key && key->isDown)
                takenPresses.push_back({std::nullopt, key->key});
        }
    }

    void DropAll()
    {
        pending.clear();
        // Fresh switches have hasChanged false, so a held button ends without WentUp reporting it.
        // The mouse position and the multi-touch setting are kept.
        buttons = {};
        keys = {};
        touches.clear();
        mouseFinger.reset();
    }
};

State state;

void BeginFrame()
{
    state.ForgetLastFrame();
    if (state.isTaken)
    {
        // The presses are read from the queue that DropAll clears, so they must be gathered first.
        state.TakePresses();
        return state.DropAll();
    }
    const auto take = [](const auto& event) { return state.Take(event); };
    // The refused event stays at the front and holds back everything behind it, other keys
    // included, which keeps the order of events across frames.
    while (!state.pending.empty() && std::visit(take, state.pending.front()))
        state.pending.pop_front();
}

void Post(InputEvent event)
{
    // The static's initializer runs once, so the first event posted adds the frame step and later
    // ones only queue.
    [[maybe_unused]] static const bool isInFrame = (Engine::AddFrameStep(FramePhase::Input, BeginFrame), true);
    state.pending.push_back(std::move(event));
}

float KeyAxis(KeyCode negative, KeyCode positive)
{
    // Holding both keys gives 1 - 1 = 0.
    return static_cast<float>(Input::IsHeld(positive) - Input::IsHeld(negative));
}

} // namespace

Vector2 Input::MousePosition()
{
    return state.mousePosition;
}
bool Input::IsHeld(MouseButton button)
{
    return state.Of(button).isHeld;
}

bool Input::WentDown(MouseButton button)
{
    return state.Of(button).WentDown();
}

bool Input::WentUp(MouseButton button)
{
    return state.Of(button).WentUp();
}

bool Input::IsHeld(KeyCode key)
{
    return state.Of(key).isHeld;
}

bool Input::WentDown(KeyCode key)
{
    return state.Of(key).WentDown();
}

bool Input::WentUp(KeyCode key)
{
    return state.Of(key).WentUp();
}

std::span<const Touch> Input::Touches()
{
    // The span looks into the state's own list, so it should not be kept beyond the frame.
    return state.touches;
}

float Input::Axis(std::string_view name)
{
    if (name == ScrollWheelAxis)
        return state.wheelNotches * AxisPerWheelNotch;
    if (name == "Horizontal")
        return KeyAxis(KeyCode::LeftArrow, KeyCode::RightArrow);
    if (name == "Vertical")
        return KeyAxis(KeyCode::DownArrow, KeyCode::UpArrow);
    return 0;
}

const std::string& Input::TypedText()
{
    return state.typedText;
}

void Input::SetMultiTouchEnabled(bool value)
{
    state.multiTouchEnabled = value;
}

void Input::SetTaken(bool taken)
{
    state.isTaken = taken;
    // Taking the input again also drops what was posted since the frame began, so calling this
    // every frame would lose presses. Giving it back leaves the queue for the next frame to apply
    // as usual.
    if (taken)
        state.DropAll();
}

bool Input::IsTaken()
{
    return state.isTaken;
}

std::span<const TakenPress> Input::TakenPresses()
{
    return state.takenPresses;
}

void Input::PostMouseMove(Vector2 position)
{
    Post(MouseMoved{position});
}

void Input::PostMouseButton(MouseButton button, bool isDown)
{
    Post(ButtonChanged{button, isDown});
}

void Input::PostWheel(float notches)
{
    Post(WheelTurned{notches});
}

void Input::PostTouch(const Touch& touch)
{
    Post(touch);
}

void Input::PostKey(KeyCode key, bool isDown)
{
    Post(KeyChanged{key, isDown});
}

void Input::PostText(std::string text)
{
    Post(std::move(text));
}

} // namespace fizzmere
