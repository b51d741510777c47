#include "ui/widgets/UIFiberAnimations.h"

#include "foundation/fibers/FiberAnimation.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

Routine UIFiberAnimations::FadeAlpha(Weak<UIWidget> widget, float from, float to, float duration, AnimationCurve curve)
{
    return FiberAnimation::Animate(duration, std::move(curve), [=](float t) {
        if (widget)
            widget->SetAlpha(std::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    });
}

Routine UIFiberAnimations::AnimateColor(Weak<UIWidget> widget, Color from, Color to, float duration,
                                        AnimationCurve curve)
{
    return FiberAnimation::Animate(duration, std::move(curve), [=](float t) {
        if (widget)
            widget->SetColor(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
    });
}

} // namespace fizzmere::ui
