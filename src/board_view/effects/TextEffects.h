#pragma once

#include "board_view/effects/SpawnedEffect.h"
#include "engine/animation/AnimationCurve.h"

// The effects that show text over the board: messages, points and the hot streak.

namespace fizzmere {
class ParticleEmitter;
}

namespace fizzmere::ui {
class UILabel;
class UIWidget;
} // namespace fizzmere::ui

// A drift moves by the curve's value, so such a curve ends at the distance and not at 1.
namespace fizzmere::board_view {

/// A short message, parameter 0, that pops in and fades.
class GameMessageEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<GameMessageEffect>& type);

    Weak<SceneObject> animatedRoot;
    AnimationCurve curve;
    AnimationCurve fade;
    std::vector<Weak<ui::UILabel>> labels;

    // Both may be missing.
    Weak<ui::UIWidget> shadow;
    Weak<ParticleEmitter> particles;
    bool randomRotation = false;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// The points, parameter 0, that rise from a cell.
class DriftingPointsEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<DriftingPointsEffect>& type);

    AnimationCurve curve;
    AnimationCurve fade;
    Weak<ui::UILabel> label;
    float duration = 0;
    Weak<SceneObject> animatingPivot;

    /// Sets the points, so that a reused copy's label is built once, with them, as it switches on.
    void Prepare(const EffectParameters& parameters) override;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// A fixed text that pops in, drifts and fades.
class HotStreakEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<HotStreakEffect>& type);

    Weak<ui::UILabel> label;
    AnimationCurve scale;
    AnimationCurve drift;
    AnimationCurve fade;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// Points, parameter 0, that pop in and drift, and fade along with a caption, parameter 2.
class SummaryPointsEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<SummaryPointsEffect>& type);

    AnimationCurve scale;
    AnimationCurve drift;
    AnimationCurve fade;
    Weak<ui::UILabel> label;
    Weak<ui::UILabel> text;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

} // namespace fizzmere::board_view
