#pragma once

#include "ui/widgets/UIElement.h"

#include <optional>

namespace fizzmere::ui {

/// The part of the screen that no notch or rounded corner covers, in pixels.
namespace SafeArea {

Rect GetSafeArea();

/// That of a phone with a notch, on this screen. For development.
Rect EmulateSafeArea();

} // namespace SafeArea

/// What a safe-area element needs of the view around it.
class IScreenFittedView : public virtual Object
{
public:
    /// The size that the view takes on a screen of this many pixels.
    virtual Vector2 CalculateViewSizeForScreen(Vector2 screenSize) = 0;
};

/// Covers exactly the safe part of its view, whatever size it is asked to take.
class UISafeAreaElement : public UIElement
{
public:
    /// The view's part of the screen and the safe part of that, in pixels. They apply from the next resizing.
    void SetScreenAndSafeAreaRects(const Rect& screen, const Rect& safeArea);

    /// Outside a view it waits until the element is next enabled.
    void SetNewSize(Vector2 newSize, bool markForLayout) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    Rect screenRect;
    Rect safeAreaRect;
    std::optional<bool> pendingMarkForLayout;
};

} // namespace fizzmere::ui
