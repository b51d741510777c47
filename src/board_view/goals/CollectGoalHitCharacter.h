#pragma once

#include "board_view/goals/CollectGoalAnimator.h"

namespace fizzmere::board_view {

class SoundReference;

/// The pieces fly into the character, who gets ready for a streak, reacts to each of them, and may leave after the
/// last.
class CollectGoalHitCharacter : public ScalingCollectGoalAnimator
{
public:
    /// Either part may be left out.
    struct HitAnimation
    {
        void PlaySound(float delay) const;

        std::string animation;
        Weak<SoundReference> sound;
    };

    static void Describe(TypeBuilder<CollectGoalHitCharacter>& type);

private:
    void Initialized() override;
    void Destroyed() override;
    void DoStep() override;
    void CollectStarted(const Flight& flight) override;
    Vector3 GetTargetPosition(const Flight& flight) override;
    Vector3 ModifyFlyPosition(Vector3 position, float t) const override;
    void CollectEnded(const Flight& flight, bool isLast) override;
    void Play(const HitAnimation& reaction, float timeScale, bool backToIdle) const;
    void PlayAndHold(const HitAnimation& reaction, float delay) const;

    /// Its local position is the target's offset from the character.
    Weak<SceneObject> hitPosition;
    HitAnimation startAnimation;
    HitAnimation hitAnimation;
    HitAnimation lastAnimation;
    std::vector<HitAnimation> exitAnimations;
    float delayBeforeStartAnimation = 0.3f;
    float delayBeforeExitAnimation = 0;
    float hitAnimationTimeScale = 1;
    float lastHitAnimationTimeScale = 1;

    /// Swings the pieces sideways, by the curve's value, in place of the dip.
    bool useHorizontalCurve = false;
    AnimationCurve horizontalCurve;

    /// Stepped both by the fiber controller and with the board.
    Ref<FiberRunner> delayedStarts;
};

/// The character plays one animation whenever a piece comes near.
class CollectGoalLayerCake : public ScalingCollectGoalAnimator
{
public:
    static void Describe(TypeBuilder<CollectGoalLayerCake>& type);

private:
    Vector3 GetTargetPosition(const Flight& flight) override;
    bool CollectTrigger(const Flight& flight, float t) override;

    /// Its local position is the target's offset from the character.
    Weak<SceneObject> hitPosition;
    std::string hitAnimation;
    float normalizedStartHitTiming = 0;
};

} // namespace fizzmere::board_view
