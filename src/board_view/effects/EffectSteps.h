#pragma once

#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class ParticleEmitter;
class SceneObject;
} // namespace fizzmere

namespace fizzmere::ui {
class UIWidget;
}

/// The movements that effects are made of. A duration of 0 means the curve's own.
namespace fizzmere::board_view::EffectSteps {

/// Scales from nothing to 1.
Routine PopIn(Weak<SceneObject> object, AnimationCurve curve);

/// Moves from the origin up by the curve's value.
Routine Drift(Weak<SceneObject> object, AnimationCurve curve, float duration = 0);

/// The curve gives the alpha. Empty handles are passed over.
Routine Fade(std::vector<Weak<ui::UIWidget>> widgets, AnimationCurve curve, float duration = 0);

Routine PlayAndWaitOut(Weak<ParticleEmitter> particles);

/// The clock of one of several animations that a single routine steps side by side, frame by frame as those of
/// FiberAnimation::Animate would go if each ran on a child of FiberHelper::RunParallel, without their fibers.
class CurveClock
{
public:
    /// The curve must outlive the clock.
    CurveClock(const AnimationCurve& curve, float duration);

    /// Gives the value to apply in this frame's step, and counts the frame's time; false once it has given its end
    /// value, after which there is nothing left to step.
    bool Step(float& value);

    bool IsDone() const { return isDone; }

private:
    const AnimationCurve* curve;
    float curveDuration;
    float duration;
    float timer = 0;
    bool isDone = false;
};

} // namespace fizzmere::board_view::EffectSteps
