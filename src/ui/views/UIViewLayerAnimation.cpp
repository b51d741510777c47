/*
 * Builds the routines that scale or slide a whole view as it opens and closes. The overrides are
 * plain functions, not coroutines: they dereference the view during the call and hand back the
 * routine made by FiberAnimation, so the view must exist when they are called.
 */
#include "ui/views/UIViewLayerAnimation.h"

#include "foundation/fibers/FiberAnimation.h"
#include "ui/views/UIView.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::ui {

namespace {

Routine Pop(const UIView& view, Vector3 from, Vector3 to)
{
    return FiberAnimation::ScaleTransform(view.Owner(), from, to, AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f);
}

} // namespace

Routine UIViewLayerAnimation::AnimateIn(Weak<UIView>)
{
    // Makes the function a coroutine that ends without yielding a frame.
    co_return;
}

Routine UIViewLayerAnimation::AnimateOut(Weak<UIView>)
{
    co_return;
}

Routine ViewLayerScaleAnimation::AnimateIn(Weak<UIView> view)
{
    return Pop(*view, {1.1f, 1.1f, UIWidget::DefaultScaleZ}, Vector3(1));
}

Routine ViewLayerScaleAnimation::AnimateOut(Weak<UIView> view)
{
    return Pop(*view, Vector3(1), {0.9f, 0.9f, UIWidget::DefaultScaleZ});
}

Routine ViewLayerSlideInAnimation::AnimateIn(Weak<UIView> view)
{
    return FiberAnimation::MoveLocalTransform(view->Owner(), GetDestination(), Vector3(0), curveIn, 0);
}

Routine ViewLayerSlideInAnimation::AnimateOut(Weak<UIView> view)
{
    return FiberAnimation::MoveLocalTransform(view->Owner(), Vector3(0), GetDestination(), curveOut, 0);
}

// With Mode::Left, a view enters from x = -1000 to 0 and leaves from 0 back to -1000.
Vector3 ViewLayerSlideInAnimation::GetDestination() const
{
    constexpr float distance = 1000;
    switch (mode)
    {
    case Mode::Up: return {0, distance, 0};
    case Mode::Down: return {0, -distance, 0};
    case Mode::Left: return {-distance, 0, 0};
    case Mode::Right: return {distance, 0, 0};
    }
    return {};
}

} // namespace fizzmere::ui
