#pragma once

#include "core/object/Event.h"

#include <string>

namespace fizzmere::platform {

/// The stand-in for the app's place on the phone's screen. The window, the driver and stand-ins that cover the game
/// (a store, an ad) move it; it tells the engine and raises the phone's own signals. Main thread only.
class Activity
{
public:
    /// Raised on every return to the foreground, after the engine has resumed, and when the last cover goes.
    static inline Event<> Resumed;
    static inline Event<bool> FocusChanged;

    /// Loses the focus, then pauses. These do nothing when the app is there already.
    static void MoveToBackground();
    static void MoveToForeground();

    /// Ignored in the background, and gaining it is ignored while covered.
    static void SetFocused(bool focused);

    /// Puts a screen of an outside service (a payment dialog, an ad, an account chooser) over the game, which keeps
    /// running and drawing beneath it but loses the focus and every input: the cover takes them. Covers nest; each
    /// Cover needs its Uncover. When the last goes, the game gets input and the focus back, after Resumed.
    static void Cover(std::string caption);
    static void Uncover();
    static bool IsCovered();
};

} // namespace fizzmere::platform
