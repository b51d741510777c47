#pragma once

#include "core/math/Vector.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the player presses and touches in a frame.

namespace fizzmere {

enum class MouseButton
{
    Left,
    Right,
    Middle
};

/// The keys that the game knows. Escape is also the back key of a phone.
enum class KeyCode
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 97,
    D = 100,
    S = 115,
    W = 119,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    JoystickButton0 = 330,
    JoystickButton1 = 331,
};

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// What a screen that has taken the input hears of it: a tap (a release of the left button or of a finger, where it
/// happened) or a key going down.
struct TakenPress
{
    std::optional<Vector2> position;
    std::optional<KeyCode> key;
};

/// What the player does, constant for the length of a frame. Positions are pixels from the screen's bottom left.
/// The first finger on the screen also moves the mouse and holds its left button.
///
/// The host posts events at any time and each frame takes them in order, but stops before a second change of one
/// button, key or finger. A tap shorter than a frame is thus held for one frame and released in the next.
class Input
{
public:
    static constexpr std::string_view ScrollWheelAxis = "Mouse ScrollWheel";

    static Vector2 MousePosition();
    static bool IsHeld(MouseButton button);
    static bool WentDown(MouseButton button);
    static bool WentUp(MouseButton button);

    static bool IsHeld(KeyCode key);
    static bool WentDown(KeyCode key);
    static bool WentUp(KeyCode key);

    /// Includes the fingers that were lifted in this frame.
    static std::span<const Touch> Touches();

    /// The wheel gives 0.1 for each notch upwards; "Horizontal" and "Vertical" follow the arrow keys. Any other is 0.
    static float Axis(std::string_view name);

    /// The text typed in this frame, with "\b" for each Backspace and "\n" for each Return.
    static const std::string& TypedText();

    /// When off, further fingers are ignored while one is down.
    static void SetMultiTouchEnabled(bool value);

    /// While taken, by a screen that lies over the game, whatever is posted is dropped and nothing reads as held. A
    /// press that was held when it was taken ends without a release.
    static void SetTaken(bool taken);
    static bool IsTaken();

    /// While taken, the presses of this frame, which only the screen that took the input reads.
    static std::span<const TakenPress> TakenPresses();

    static void PostMouseMove(Vector2 position);
    static void PostMouseButton(MouseButton button, bool isDown);
    static void PostWheel(float notches);
    static void PostTouch(const Touch& touch);

    /// Post a key's repeats too: they type, but do not go down again.
    static void PostKey(KeyCode key, bool isDown);
    static void PostText(std::string text);
};

} // namespace fizzmere
