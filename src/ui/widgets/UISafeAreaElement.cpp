/*
 * Sizes and places an element over the safe part of its view, converting pixels of the screen to
 * units of the view.
 */
#include "ui/widgets/UISafeAreaElement.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::ui {

Rect SafeArea::GetSafeArea()
{
    return Screen::SafeArea();
}

Rect SafeArea::EmulateSafeArea()
{
    constexpr float PhoneLength = 2436;
    const Vector2 screen = Screen::Size();
    const float scale = std::max(screen.x, screen.y) / PhoneLength;
    // A portrait screen of 1125 by 2436 has scale 1 and gives y = 102 and a height of 2202, which
    // leaves 132 at the far end.
    if (screen.x < screen.y)
        return {0, 102 * scale, screen.x, screen.y - 234 * scale};
    return {132 * scale, 63 * scale, screen.x - 264 * scale, screen.y - 63 * scale};
}

void UISafeAreaElement::OnCreated()
{
    if (screenRect == Rect())
        screenRect = safeAreaRect = Rect::FromPosition({}, Screen::Size());
    UIElement::OnCreated();
}

void UISafeAreaElement::OnEnabled()
{
    UIElement::OnEnabled();
    // The request is cleared before the call, because SetNewSize stores it again if there is still
    // no view.
    if (const auto markForLayout = std::exchange(pendingMarkForLayout, std::nullopt))
        SetNewSize({}, *markForLayout);
}

void UISafeAreaElement::SetScreenAndSafeAreaRects(const Rect& screen, const Rect& safeArea)
{
    screenRect = screen;
    safeAreaRect = safeArea;
}

void UISafeAreaElement::SetNewSize(Vector2, bool markForLayout)
{
    const auto view = Owner()->GetComponentInParent<IScreenFittedView>(Inactive::Include);
    if (!view || screenRect.width == 0 || screenRect.height == 0)
    {
        pendingMarkForLayout = markForLayout;
        return;
    }
    // A screen of 1000 by 2000 in a view of 500 by 1000 gives a scale of 0.5. A safe part 1900
    // high from y = 100 has its centre 50 pixels off, so the element moves by 25 and becomes 950
    // high.
    const Vector2 scale = view->CalculateViewSizeForScreen(screenRect.Size()) / screenRect.Size();
    Owner()->SetLocalPosition({scale * (safeAreaRect.Center() - screenRect.Center()), 0});
    UIElement::SetNewSize(scale * safeAreaRect.Size(), markForLayout);
}

} // namespace fizzmere::ui
