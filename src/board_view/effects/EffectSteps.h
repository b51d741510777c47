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

} // namespace fizzmere::board_view::EffectSteps
