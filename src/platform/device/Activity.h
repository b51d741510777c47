#pragma once

#include "core/object/Event.h"

namespace fizzmere::platform {

/// The stand-in for the app's place on the phone's screen. The window, the driver and stand-ins that cover the game
/// (a store, an ad) move it; it tells the engine and raises the phone's own signals. Main thread only.
class Activity
{
public:
    /// Raised on every return to the foreground, after the engine has resumed.
    static inline Event<> Resumed;
    static inline Event<bool> FocusChanged;

    /// Loses the focus, then pauses. These do nothing when the app is there already.
    static void MoveToBackground();
    static void MoveToForeground();

    /// Ignored in the background.
    static void SetFocused(bool focused);
};

} // namespace fizzmere::platform
