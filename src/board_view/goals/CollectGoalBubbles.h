#pragma once

#include "board_view/goals/CollectGoalAnimator.h"

namespace fizzmere {
class ParticleEmitter;
class SoundSource;
} // namespace fizzmere

namespace fizzmere::board_view {

class SoundReference;

/// Every piece lands as a bubble that swells, swirls when the character swipes at it, and bursts.
class CollectGoalBubbles : public ScalingCollectGoalAnimator
{
public:
    static void Describe(TypeBuilder<CollectGoalBubbles>& type);

private:
    void Initialized() override;
    void Destroyed() override;
    void DoStep() override;
    Vector3 GetTargetPosition(const Flight&) override { return RandomPointOf(*bubbleTargetArea); }
    bool CollectTrigger(const Flight& flight, float t) override;
    void CollectEnded(const Flight& flight, bool isLast) override;
    void OnEvent(const std::string& name);
    Routine Bubble(Vector3 center);

    Weak<ui::UIElement> bubbleTargetArea;

    /// Its first child marks where it bursts.
    Weak<SceneObject> bubblePrefab;
    std::string bubblePlayAnimation;
    float normalizedTimeToTriggerBubbleAnim = 0;
    AnimationCurve bubbleScaleCurve;
    Vector3 spawnOffset;
    Weak<ParticleEmitter> bubbleBurstParticleEffect;
    Weak<SoundReference> sound;

    // Rates are per second, and the speed is in radians.
    float turbulenceDiminishFactor = 0.9f;
    float bubbleTurbulenceRadius = 20;
    float bubbleRotationSpeed = 20;
    float bubbleturbulenceDiminishFactor = 0.9f;

    /// Stepped both by the fiber controller and with the board.
    Ref<FiberRunner> bubbleLogic;
    Weak<SoundSource> playingSound;
    float turbulence = 0;
};

} // namespace fizzmere::board_view
