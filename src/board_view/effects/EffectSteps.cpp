/*
 * Builds the routines that effects use to scale, move, fade and wait out particles, mostly by
 * handing a curve to FiberAnimation. CurveClock does the same timing without a routine: its owner
 * calls Step once a frame and applies the value it gets back.
 */
#include "board_view/effects/EffectSteps.h"

#include "core/math/Scalar.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/UIWidget.h"

namespace fizzmere::board_view::EffectSteps {

Routine PopIn(Weak<SceneObject> object, AnimationCurve curve)
{
    return FiberAnimation::ScaleTransform(std::move(object), Vector3(0), Vector3(1), std::move(curve), 0);
}

Routine Drift(Weak<SceneObject> object, AnimationCurve curve, float duration)
{
    return FiberAnimation::MoveLocalTransform(std::move(object), {}, {0, 1, 0}, std::move(curve), duration);
}

Routine Fade(std::vector<Weak<ui::UIWidget>> widgets, AnimationCurve curve, float duration)
{
    return FiberAnimation::Animate(duration, std::move(curve), [widgets = std::move(widgets)](float alpha) {
        for (const Weak<ui::UIWidget>& widget : widgets)
        {
            if (widget)
                widget->SetAlpha(alpha);
        }
    });
}

Routine PlayAndWaitOut(Weak<ParticleEmitter> particles)
{
    // A lifetime of 0 skips the loop, so the routine then ends without waiting a frame.
    particles->Play();
    // As FiberHelper::Wait counts, without a routine of its own: every hit plays particles.
    for (float left = particles->TotalLifetime(); left > 0; left -= Time::DeltaTime())
        co_yield NextFrame;
}

namespace {

/// What FiberAnimation::Animate takes for a duration of 0 and an empty curve.
constexpr float DefaultDuration = 0.25f;

} // namespace

CurveClock::CurveClock(const AnimationCurve& played, float seconds)
    : curve(&played),
      curveDuration(played.IsEmpty() ? 1 : played.Duration()),
      duration(seconds > 0 ? seconds : (played.IsEmpty() ? DefaultDuration : curveDuration))
{}

bool CurveClock::Step(float& value)
{
    // Checked before the frame's time is added, so the first step is at time 0. With a duration of
    // 0.25 and frames of 0.1, steps fall at 0, 0.1 and 0.2, and the fourth call gives the end
    // value.
    if (timer > duration)
    {
        value = FiberAnimation::Interpolate(curveDuration, *curve);
        isDone = true;
        return false;
    }
    // A curve whose own length is 0 would otherwise divide by zero.
    const float progress = duration > 0 ? Clamp01(timer / duration) : 1;
    value = FiberAnimation::Interpolate(curveDuration * progress, *curve);
    timer += Time::DeltaTime();
    return true;
}

} // namespace fizzmere::board_view::EffectSteps
