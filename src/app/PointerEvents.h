#pragma once

#include "core/math/Vector.h"

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace fizzmere::app {

/// Passes the desktop's mouse, wheel and finger events on to `Input`. A finger goes on as a touch, which also moves the
/// game's mouse, so the mouse events that the desktop makes of a finger, and the fingers that it makes of a mouse, are
/// dropped: a tap arrives once, whatever made it.
class PointerEvents
{
public:
    /// `windowSize` is in the units of the desktop's mouse positions; the game's pixels are those of `Screen`. False
    /// for an event that is not about a pointer.
    bool Post(const SDL_Event& event, Vector2Int windowSize);

private:
    using FingerKey = std::pair<std::int64_t, std::int64_t>;

    /// The smallest number that no other finger on the screen holds, as a phone numbers its fingers.
    int NumberOf(FingerKey finger);

    std::map<FingerKey, int> fingers;
};

/// A point in the window, from its top left, as pixels of the screen from its bottom left.
Vector2 ToScreenPoint(Vector2 windowPoint, Vector2Int windowSize);

} // namespace fizzmere::app
