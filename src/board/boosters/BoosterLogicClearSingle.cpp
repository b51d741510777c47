/*
 * Throws a figure from one of two arms onto the chosen cell and, once it lands, hits what can be
 * hit there. Logic chooses the arm, WindUp slides it in and waits for the moment of release, and
 * Throw flies the figure over. The hits come between Throw and BounceOff, so the board changes
 * just as the figure touches down. The same figure transform passes through these steps, each
 * starting from where the one before left it.
 */
#include "board/boosters/BoosterLogicClearSingle.h"

#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Hittable.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/views/UIView.h"

#include <numbers>

namespace fizzmere::board {

using namespace FiberAnimation;
using board_view::SpineExtensions::PlayAnimation;

void BoosterLogicClearSingle::RegisterTypes(TypeModule& module)
{
    using Self = BoosterLogicClearSingle;

    module.Add<Arm>("BoosterLogicClearSingle.Arm")
        .Field("pivot", &Arm::pivot)
        .Field("armSpine", &Arm::armSpine)
        .Field("ratTransform", &Arm::ratTransform)
        .Field("ratSpine", &Arm::ratSpine);
    module.Add<Self>("BoosterLogicClearSingle")
        .Base<AnimatedBoosterLogic>()
        .Field("arms", &Self::arms)
        .Field("throwCurve", &Self::throwCurve)
        .Field("scaleCurve", &Self::scaleCurve)
        .Field("rotateCurve", &Self::rotateCurve)
        .Field("armsRevealCurve", &Self::armsRevealCurve)
        .Field("startThrowFrame", &Self::startThrowFrame)
        .Field("throwDuration", &Self::throwDuration)
        .Field("throwRotationAngle", &Self::throwRotationAngle)
        .Field("endDelay", &Self::endDelay)
        .Field("endJumpHeight", &Self::endJumpHeight)
        .Field("endJumpDistance", &Self::endJumpDistance)
        .Field("armsTransform", &Self::armsTransform)
        .Field("armsStartTransform", &Self::armsStartTransform)
        .Field("throwSound", &Self::throwSound)
        .Field("hitSound", &Self::hitSound);
}

Routine BoosterLogicClearSingle::Logic(Context context)
{
    // Hides them all, so that only the arm WindUp switches on is seen.
    for (const Arm& arm : arms)
        arm.pivot->SetActive(false);

    const Vector3 target = context.simulation->WorldPositionFromLocation(context.target);
    const Weak<Camera> camera = Owner()->GetComponentInParent<ui::UIView>()->ViewCamera();
    // A viewport x of 0.7 takes the first arm; exactly 0.5 or less takes the second, so the list
    // needs both, in that order.
    const Arm arm = At(arms, camera->WorldToViewportPoint(target).x > 0.5f ? 0 : 1);
    co_yield PopUp();
    co_yield WindUp(arm);

    // Starts the animation anew at normal speed, after WindUp held it still.
    PlayAnimation(*arm.ratSpine, 0, "Thrown", false);
    throwSound->Play();
    co_yield LendToBoard(arm.ratTransform, context);
    // Read before Throw moves the figure. Afterwards it would equal the target, and the bounce
    // would have no direction.
    const Vector3 source = arm.ratTransform->Position();
    co_yield Throw(arm.ratTransform, target);

    // Looked up only on landing, so it reflects the board at that moment. The list is complete
    // before the first hit, so changes made by a hit do not disturb the loop.
    const auto hittables = FindHittables(*context.simulation, [&](Point cell) { return cell == context.target; });
    hitSound->Play();
    for (const Ref<Hittable>& hittable : hittables)
        hittable->Hit(HitType::Power, 0);

    co_yield FiberHelper::RunParallel(BounceOff(arm.ratTransform, target, Normalized(target - source)),
                                      MoveLocalTransform(armsTransform, armsTransform->LocalPosition(),
                                                         armsStartTransform->LocalPosition(), armsRevealCurve, 0));
}

Routine BoosterLogicClearSingle::WindUp(Arm arm)
{
    arm.pivot->SetActive(true);
    // A time scale of 0 holds arm and figure in their first pose while they slide into view.
    PlayAnimation(*arm.armSpine, 0, "Throws", false)->timeScale = 0;
    PlayAnimation(*arm.ratSpine, 0, "Thrown", false)->timeScale = 0;
    co_yield MoveLocalTransform(armsTransform, armsStartTransform->LocalPosition(), armsTransform->LocalPosition(),
                                armsRevealCurve, 0.2f);

    PlayAnimation(*arm.armSpine, 0, "Throws3", false);
    // startThrowFrame is a float, so its default of 16 gives about 0.53 seconds rather than 0.
    co_yield FiberHelper::Wait(startThrowFrame / 30);
}

Routine BoosterLogicClearSingle::Throw(Weak<SceneObject> figure, Vector3 target)
{
    // The spin is added to the angles the figure already has. Flight, growth and spin all last
    // throwDuration, so they end together.
    const Vector3 angles = figure->LocalEulerAngles();
    co_yield FiberHelper::RunParallel(
        MoveTransform(figure, figure->Position(), target, throwCurve, throwDuration),
        ScaleTransform(figure, Vector3(0.001f), figure->LocalScale(), scaleCurve, throwDuration),
        RotateTransform(figure, angles, angles + Vector3(0, 0, throwRotationAngle), rotateCurve, throwDuration));
}

Routine BoosterLogicClearSingle::BounceOff(Weak<SceneObject> figure, Vector3 landing, Vector3 direction)
{
    co_yield Animate(endDelay, [=, this](float t) {
        // Half a sine wave: 0 at both ends and endJumpHeight at t = 0.5. With a height of 2 and a
        // distance of 4, the figure is then 2 up and 2 along.
        const float height = std::sin(std::numbers::pi_v<float> * t) * endJumpHeight;
        figure->SetPosition(landing + direction * (endJumpDistance * t) + Vector3(0, height, 0));
    });
}

} // namespace fizzmere::board
