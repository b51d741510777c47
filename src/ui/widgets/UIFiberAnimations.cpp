/*
 * Fades a widget by setting its alpha on each step of an animation, testing the weak reference
 * every time because the widget may be destroyed meanwhile.
 */
#include "ui/widgets/UIFiberAnimations.h"

#include "core/math/Scalar.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

Routine UIFiberAnimations::FadeAlpha(Weak<UIWidget> widget, float from, float to, float duration, AnimationCurve curve)
{
    return FiberAnimation::Animate(duration, std::move(curve), [=](float t) {
        if (widget)
            widget->SetAlpha(Lerp(from, to, t));
    });
}

} // namespace fizzmere::ui
