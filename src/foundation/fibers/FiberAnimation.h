#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

#include <functional>

namespace fizzmere {
class SceneObject;
}

/// Animations as routines. Each applies its start value in its first step and its end value in its last.
///
/// An empty curve, `{}`, is linear. A curve is played from time 0 to its last key, whatever the duration. A duration
/// of 0 means the curve's own, or a quarter of a second. An animation whose object is destroyed runs out unseen.
namespace fizzmere::FiberAnimation {

/// When set, the next animation to start runs to its end within its first step.
void SetFastForwardNextAnimation(bool value);

/// With `shouldClampDeltaTime`, a slow frame counts as a thirtieth of a second.
Routine Animate(float duration, AnimationCurve curve, std::function<void(float)> lerpFunc,
                bool shouldClampDeltaTime = false);
Routine Animate(float duration, std::function<void(float)> lerpFunc);

Routine ScaleTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration);
Routine MoveTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration);
Routine MoveLocalTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration);

/// Through local Euler angles, in degrees.
Routine RotateTransform(Weak<SceneObject> object, Vector3 from, Vector3 to, AnimationCurve curve, float duration);

/// The curve gives the strength. The object is put back at `atPosition` however the shake is left.
Routine ShakeLocalPosition(Weak<SceneObject> object, Vector3 atPosition, AnimationCurve curve, float duration,
                           float amount = 10, float tremor = 30, float phase = 0);
Routine ShakeDecreasingLocalPosition(Weak<SceneObject> object, float duration = 0.3f, float amount = 10,
                                     float tremor = 30, float phase = 0);

/// The curve's value at `value`, or `value` itself for an empty curve.
float Interpolate(float value, const AnimationCurve& curve);

Vector3 LerpNoClamp(Vector3 from, Vector3 to, float t);

} // namespace fizzmere::FiberAnimation
