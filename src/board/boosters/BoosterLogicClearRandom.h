#pragma once

#include "board/boosters/AnimatedBoosterLogic.h"
#include "board_view/animation/Spline.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class FiberRunner;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board_view {
class BoneScaler;
}

namespace fizzmere::board {

/// A laser dot darts to three pieces, chosen by chance with a liking for the open goals, and a paw swats each.
class BoosterLogicClearRandom : public AnimatedBoosterLogic
{
public:
    static void Describe(TypeBuilder<BoosterLogicClearRandom>& type);

    bool SelectionPredicate(const Entity&) const override { return true; }
    Routine Logic(Context context) override;

private:
    Routine Shoot(Context context, Ref<FiberRunner> runner);
    Routine MovePointer(Vector3 destination);
    Routine Swat(Ref<Hittable> target, int shot);
    Routine StretchAndHit(Ref<Hittable> target, int shot, float stretch);
    Routine ScalePaw(float from, float to, AnimationCurve curve);
    void BuildWobblePath();
    void SetLaserPosition(Vector3 position) const;

    Weak<SceneObject> laserEffect;
    Weak<SceneObject> laserSourcePosition;
    Weak<SceneObject> laserPointerPivot;
    Weak<SkeletonPlayer> pawAnimation;
    Weak<SceneObject> pawPivot;
    float pawRotationFollowSpeed = 0;
    Weak<board_view::BoneScaler> pawBoneScaler;

    /// How far the paw reaches unstretched.
    float pawOneScaleDistance = 1;
    float pawScaleMultiplier = 1;
    AnimationCurve pawScaleCurveIn;
    AnimationCurve pawScaleCurveOut;

    /// Of one shot.
    float movementDuration = 0;
    AnimationCurve movementCurve;
    AnimationCurve erraticCurve;
    float erraticSize = 0;
    int erraticNodes = 1;

    /// From the start of a shot.
    float hitDelay = 0;
    Vector3 hitOffset;
    Weak<SceneObject> armTransform;
    Weak<SceneObject> armStartTransform;
    AnimationCurve armRevealCurve;

    /// One for each shot.
    std::vector<Weak<board_view::SoundReference>> hitSounds;

    board_view::Spline2 wobblePath;
};

} // namespace fizzmere::board
