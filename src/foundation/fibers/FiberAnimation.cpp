/*
 * Plays a value along a curve, one call per frame, until a duration has passed. AnimateWith holds
 * the one timing loop; the transform animations reach it through AnimateVector with a setter of
 * the object, and the shakes nest Animate inside a routine that restores the position. The
 * fast-forward request is shared by all of them, and the first loop to start takes it.
 */
#include "foundation/fibers/FiberAnimation.h"

#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::FiberAnimation {

namespace {

constexpr float DefaultDuration = 0.25f;
constexpr float MaxClampedDeltaTime = 0.0333f;
constexpr float VerticalTremorFactor = 0.6f;

bool fastForwardNextAnimation = false;

/// Animate() for any callable, so that one made here is held in the routine's frame and called directly.
template <class Lerp>
Routine AnimateWith(float duration, AnimationCurve curve, Lerp lerpFunc, bool shouldClampDeltaTime)
{
    // Read and cleared in one go, so that only this animation is fast-forwarded and later ones
    // play normally.
    const bool fastForward = std::exchange(fastForwardNextAnimation, false);
    const float curveDuration = curve.IsEmpty() ? 1 : curve.Duration();
    // The negated comparison treats NaN like zero and negative durations.
    if (!(duration > 0))
        duration = curve.IsEmpty() ? DefaultDuration : curveDuration;

    // With a duration of 0.25 and frames of 0.1, progress is 0, 0.4 and 0.8. The timer then stands
    // at 0.3, the loop ends, and the call after it supplies the exact end.
    for (float timer = 0; timer <= duration;)
    {
        // A curve whose keys span no time can leave the duration at 0, which must not become a
        // divisor.
        const float progress = duration > 0 ? Clamp01(timer / duration) : 1;
        lerpFunc(Interpolate(curveDuration * progress, curve));

        const float step = shouldClampDeltaTime ? Clamp(Time::DeltaTime(), 0, MaxClampedDeltaTime) : Time::DeltaTime();
        const float before = std::exchange(timer, timer + step);
        if (!fastForward)
            co_yield NextFrame;
        else if (timer <= before)
            break; // Time stands still, so the end would never come.
    }
    lerpFunc(Interpolate(curveDuration, curve));
}

Routine AnimateVector(Weak<SceneObject> object, void (SceneObject::*set)(Vector3), Vector3 from, Vector3 to,
                      AnimationCurve curve, float duration)
{
    return AnimateWith(
        duration, std::move(curve),
        [=](float value) {
            // Asked on each call, since the object can be destroyed between two frames.
            if (object)
                (*object.*set)(LerpNoClamp(from, to, value));
        },
        false);
}

} // namespace

void SetFastForwardNextAnimation(bool value)
{
    fastForwardNextAnimation = value;
}

Routine Animate(float duration, AnimationCurve curve, std::function<void(float)> lerpFunc, bool shouldClampDeltaTime)
{
    return AnimateWith(duration, std::move(curve), std::move(lerpFunc), shouldClampDeltaTime);
}

Routine Animate(float duration, std::function<void(float)> lerpFunc)
{
    return Animate(duration, {}, std::move(lerpFunc));
}

Routine ScaleTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration)
{
    return AnimateVector(std::move(object), &SceneObject::SetLocalScale, from, to, std::move(curve), duration);
}

Routine MoveTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration)
{
    return AnimateVector(std::move(object), &SceneObject::SetPosition, from, to, std::move(curve), duration);
}

Routine MoveLocalTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration)
{
    return AnimateVector(std::move(object), &SceneObject::SetLocalPosition, from, to, std::move(curve), duration);
}

Routine RotateTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration)
{
    return AnimateVector(std::move(object), &SceneObject::SetLocalEulerAngles, from, to, std::move(curve), duration);
}

Routine ShakeLocalPosition(Weak<SceneObject> object, Vector3 atPosition, AnimationCurve curve, float duration,
                           float amount, float tremor, float phase)
{
    const auto displace = [object, atPosition](float x, float y) {
        if (object)
            object->SetLocalPosition(atPosition + Vector3(x, y, 0));
    };
    // Registered before the animation is nested, so that a termination halfway also brings the
    // offset back to zero.
    co_yield Fiber::OnExit{[displace] { displace(0, 0); }};
    co_yield Animate(duration, std::move(curve), [=](float value) {
        // The value drives the angle as well as the strength, so a flat stretch of the curve holds
        // the object still. At value 0.5, amount 10, tremor 30 and phase 0, x is 10 * sin(15) *
        // 0.5, about 3.25.
        displace(amount * std::sin(tremor * value + phase) * value,
                 amount * std::cos(tremor * value * VerticalTremorFactor + phase) * value);
    });
}

Routine ShakeDecreasingLocalPosition(Weak<SceneObject> object, float duration, float amount, float tremor, float phase)
{
    const Vector3 atPosition = object ? object->LocalPosition() : Vector3();
    const AnimationCurve fading = AnimationCurve::Linear(0, 1, 1, 0);
    co_yield ShakeLocalPosition(object, atPosition, fading, duration, amount, tremor, phase);
}

float Interpolate(float value, const AnimationCurve& curve)
{
    return curve.IsEmpty() ? value : curve.Evaluate(value);
}

Vector3 LerpNoClamp(Vector3 from, Vector3 to, float t)
{
    return LerpUnclamped(from, to, t);
}

} // namespace fizzmere::FiberAnimation
