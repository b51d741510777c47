#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/object/Event.h"
#include "engine/input/Input.h"

#include <string>

namespace fizzmere::platform {

/// The own screen of an outside service that covers the game, such as an ad. The cover paints it anew in every frame,
/// in pixels from the centre of the screen with y up, and hands it the taps and keys that it takes from the game.
class CoverScreen : public virtual Object
{
public:
    class Canvas
    {
    public:
        virtual void Box(const Rect& box, Color color) = 0;
        virtual void Text(std::string text, Vector2 center, int size, Color color, bool isBold = false) = 0;

    protected:
        ~Canvas() = default;
    };

    virtual void Paint(Canvas& canvas) = 0;
    virtual void Tapped(Vector2 /*position*/) {}
    virtual void KeyPressed(KeyCode /*key*/) {}
};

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
    /// The topmost cover shows its screen in place of its caption, and only it hears what the cover takes.
    static void Cover(std::string caption, Ref<CoverScreen> screen);
    static void Uncover();
    static bool IsCovered();
};

} // namespace fizzmere::platform
