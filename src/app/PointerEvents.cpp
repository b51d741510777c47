/*
 * Turns SDL's mouse, wheel and finger events into calls to Input, with positions converted from
 * the window to the screen. Pointer events that are dropped still count as handled, so the window
 * looks no further at them. A finger keeps one number from touching down until it lifts, held in a
 * map that lasts between events.
 */
#include "app/PointerEvents.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace fizzmere::app {

namespace {

void PostButton(int button, bool isDown)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT: Input::PostMouseButton(MouseButton::Left, isDown); break;
    case SDL_BUTTON_RIGHT: Input::PostMouseButton(MouseButton::Right, isDown); break;
    case SDL_BUTTON_MIDDLE: Input::PostMouseButton(MouseButton::Middle, isDown); break;
    default: break;
    }
}

TouchPhase PhaseOf(Uint32 type)
{
    switch (type)
    {
    case SDL_FINGERDOWN: return TouchPhase::Began;
    case SDL_FINGERUP: return TouchPhase::Ended;
    // Only finger motion is left here, since Post lets no other type through.
    default: return TouchPhase::Moved;
    }
}

} // namespace

Vector2 ToScreenPoint(Vector2 windowPoint, Vector2Int windowSize)
{
    // At least 1 each way, so that a window without a size does not divide by zero.
    const Vector2 size = glm::max(Vector2(windowSize), Vector2(1));
    // In a window of 100 by 200 on a screen of 200 by 400, the point (10, 0) becomes (10, 199) and
    // then (20, 398).
    return Vector2(windowPoint.x, size.y - 1 - windowPoint.y) * Screen::Size() / size;
}

bool PointerEvents::Post(const SDL_Event& event, Vector2Int windowSize)
{
    const auto screenPoint = [&](int x, int y) { return ToScreenPoint(Vector2(x, y), windowSize); };
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Input::PostMouseMove(screenPoint(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true;
        // The position goes first, so that the button counts at the place where it was pressed.
        Input::PostMouseMove(screenPoint(event.button.x, event.button.y));
        PostButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            Input::PostWheel(event.wheel.preciseY);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: break;
    default: return false;
    }

    const SDL_TouchFingerEvent& finger = event.tfinger;
    const FingerKey key{finger.touchId, finger.fingerId};
    // A move or lift of a finger whose touch down was not seen is dropped; NumberOf would
    // otherwise give it a number, and a touch would go on that never began.
    if (finger.touchId == SDL_MOUSE_TOUCHID || (event.type != SDL_FINGERDOWN && !fingers.contains(key)))
        return true;
    // Positions are fractions of the window, whose last pixel is 1.
    const Vector2 windowPoint = Vector2(finger.x, finger.y) * glm::max(Vector2(windowSize) - 1.f, Vector2(0));
    Input::PostTouch({NumberOf(key), ToScreenPoint(windowPoint, windowSize), PhaseOf(event.type)});
    // Only after the post, which still needs the finger's number; from here the number is free for
    // another finger.
    if (event.type == SDL_FINGERUP)
        fingers.erase(key);
    return true;
}

int PointerEvents::NumberOf(FingerKey finger)
{
    if (const auto known = fingers.find(finger); known != fingers.end())
        return known->second;
    int number = 0;
    // With 0 and 2 held, the next finger gets 1.
    while (std::ranges::any_of(fingers, [&](const auto& entry) { return entry.second == number; }))
        ++number;
    return fingers[finger] = number;
}

} // namespace fizzmere::app
