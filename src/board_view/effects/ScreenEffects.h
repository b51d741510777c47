#pragma once

#include "board_view/effects/SpawnedEffect.h"
#include "engine/animation/AnimationCurve.h"

// The effects that cover the whole screen: flying characters, curtains of leaves and darkened edges.

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UIWidget;
}

namespace fizzmere::board_view {

/// A character that grows as it flies across the screen.
class CompanionFlyOut : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<CompanionFlyOut>& type);

    Weak<SkeletonPlayer> spine;
    float duration = 2;
    AnimationCurve travelCurve;
    AnimationCurve scaleCurve;
    Weak<SceneObject> victoryCompanion;
    Weak<SceneObject> startPosition;
    Weak<SceneObject> endPosition;
    float companionScale = 22;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// A curtain of leaves that plays its opening, holds, and plays its closing when released.
class LeavesEffect : public SpawnedEffect
{
public:
    /// Parameter 0. The spawner keeps it, and clears `wait` to let the effect finish.
    struct Parameters : Object
    {
        bool wait = true;
    };

    static void Describe(TypeBuilder<LeavesEffect>& type);

    Weak<SkeletonPlayer> spine;
    Weak<SceneObject> scaler;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
    Routine PlayFrames(float first, float last);
    void Update() override { FitScreen(); }
    void FitScreen() const;
};

/// Darkens the screen's edges, over the seconds of parameter 0 if there is one.
class VignetteEffect : public SpawnedEffect
{
public:
    static void Describe(TypeBuilder<VignetteEffect>& type);

    Weak<ui::UIWidget> vignette;
    AnimationCurve alphaCurve;

private:
    Routine AnimationLogic(EffectParameters parameters) override;
};

/// An effect outside the pool, whose owner runs its routine.
class AnimatingEffect : public Component
{
public:
    virtual Routine Animate() = 0;
};

class SplashEffect : public AnimatingEffect
{
public:
    Routine Animate() override;

    static void Describe(TypeBuilder<SplashEffect>& type);

    AnimationCurve scaleCurve;
};

} // namespace fizzmere::board_view
