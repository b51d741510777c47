#pragma once

#include "board/boosters/AnimatedBoosterLogic.h"
#include "core/math/Vector.h"
#include "engine/animation/AnimationCurve.h"

namespace fizzmere {
class SkeletonPlayer;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::board {

/// An arm throws a figure onto one cell, which hits everything in it and bounces off.
class BoosterLogicClearSingle : public AnimatedBoosterLogic
{
public:
    static void RegisterTypes(TypeModule& module);

    Routine Logic(Context context) override;

private:
    struct Arm
    {
        Weak<SceneObject> pivot;
        Weak<SkeletonPlayer> armSpine;
        Weak<SceneObject> ratTransform;
        Weak<SkeletonPlayer> ratSpine;
    };

    Routine WindUp(Arm arm);
    Routine Throw(Weak<SceneObject> figure, Vector3 target);
    Routine BounceOff(Weak<SceneObject> figure, Vector3 landing, Vector3 direction);

    /// For targets on the right half of the screen, and on the left.
    std::vector<Arm> arms;
    AnimationCurve throwCurve;
    AnimationCurve scaleCurve;
    AnimationCurve rotateCurve;
    AnimationCurve armsRevealCurve;

    /// When the figure leaves the hand, in thirtieths of a second.
    float startThrowFrame = 16;
    float throwDuration = 0;
    float throwRotationAngle = 0;
    float endDelay = 0;
    float endJumpHeight = 0;
    float endJumpDistance = 0;
    Weak<SceneObject> armsTransform;
    Weak<SceneObject> armsStartTransform;
    Weak<board_view::SoundReference> throwSound;
    Weak<board_view::SoundReference> hitSound;
};

} // namespace fizzmere::board
