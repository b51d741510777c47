/*
 * Picks up to three hittable pieces by weighted lottery and swats them with a paw while a laser
 * pointer slides from one to the next. Logic steps a manual FiberRunner by hand; it carries the
 * Shoot sequence and the swats that Shoot starts, so pointer and paw move at the same time. The
 * weights are taken once, before the first shot, so a target is checked against the board again
 * before it is aimed at and before it is hit. Both the laser's angle and the paw's turn and
 * stretch follow the position of laserPointerPivot.
 */
#include "board/boosters/BoosterLogicClearRandom.h"

#include "board/rules/LevelSimulation.h"
#include "board/rules/RandomSystem.h"
#include "board/rules/SimpleLottery.h"
#include "board/rules/components/Blockers.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/Hittable.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/animation/BoneFollowers.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/FiberRunner.h"

#include <algorithm>

namespace fizzmere::board {

using board_view::SpineExtensions::PlayAnimation;

namespace {

constexpr int Shots = 3;
constexpr float StretchSeconds = 0.2f;

/// What the piece's goal still needs, so 0 for a completed one.
float MatchScore(const Entity& piece, const World& world)
{
    // The first goal in the world's order that fits the piece decides. A goal with 12 left gives
    // weight 12, against 0.5 for a piece that no goal asks for.
    for (const Ref<Entity>& entity : world.Entities())
    {
        const auto* goal = entity->GetComponent<CollectGoal>();
        if (!goal || !HasPieceId(piece, goal->goalType.id))
            continue;
        // A goal whose own colour is Random takes the piece whatever its colour.
        if (ColorOf(*entity) == ColorType::Random || !HaveDifferentColors(piece, *entity))
            return static_cast<float>(goal->AmountLeft());
    }
    return 0.5f;
}

/// A cage takes the hit for the piece in it.
Ref<Hittable> HittableFor(const Entity& piece)
{
    // Needs a piece that lies in a cell, which AddCandidates has checked. If the cell holds no
    // cage that can be hit, the piece's own Hittable stays.
    Ref<Hittable> hittable = piece.GetComponent<Hittable>();
    for (const Ref<CellElement>& element : piece.Get<CellElement>().GetCell()->Elements())
    {
        if (const Entity& other = element->GetEntity(); other.Has<Cage>() && other.Has<Hittable>())
            hittable = other.GetComponent<Hittable>();
    }
    return hittable;
}

void AddCandidates(SimpleLottery<Ref<Hittable>>& lottery, const World& world)
{
    for (const Ref<Entity>& piece : world.Entities())
    {
        const auto* element = piece->GetComponent<CellElement>();
        if (!element || !element->GetCell() || !piece->Has<Hittable>() || !piece->Has<BoardPosition>() ||
            !piece->Has<Identifiable>() || !IsOnLayer(*piece, CellLayer::Pieces))
            continue;
        // A piece whose goal is complete scores 0 and is left out altogether, while one without a
        // goal keeps its small chance.
        if (const float weight = MatchScore(*piece, world); weight > 0)
            lottery.Add(weight, HittableFor(*piece));
    }
}

// Counter-clockwise from the positive x axis, so (0, 1) gives 90.
float DegreesOf(Vector3 direction)
{
    return glm::degrees(std::atan2(direction.y, direction.x));
}

} // namespace

void BoosterLogicClearRandom::Describe(TypeBuilder<BoosterLogicClearRandom>& type)
{
    using Self = BoosterLogicClearRandom;

    type.Name("BoosterLogicClearRandom")
        .Base<AnimatedBoosterLogic>()
        .Field("laserEffect", &Self::laserEffect)
        .Field("laserSourcePosition", &Self::laserSourcePosition)
        .Field("laserPointerPivot", &Self::laserPointerPivot)
        .Field("pawAnimation", &Self::pawAnimation)
        .Field("pawPivot", &Self::pawPivot)
        .Field("pawRotationFollowSpeed", &Self::pawRotationFollowSpeed)
        .Field("pawBoneScaler", &Self::pawBoneScaler)
        .Field("pawOneScaleDistance", &Self::pawOneScaleDistance)
        .Field("pawScaleMultiplier", &Self::pawScaleMultiplier)
        .Field("pawScaleCurveIn", &Self::pawScaleCurveIn)
        .Field("pawScaleCurveOut", &Self::pawScaleCurveOut)
        .Field("movementDuration", &Self::movementDuration)
        .Field("movementCurve", &Self::movementCurve)
        .Field("erraticCurve", &Self::erraticCurve)
        .Field("erraticSize", &Self::erraticSize)
        .Field("erraticNodes", &Self::erraticNodes)
        .Field("hitDelay", &Self::hitDelay)
        .Field("hitOffset", &Self::hitOffset)
        .Field("armTransform", &Self::armTransform)
        .Field("armStartTransform", &Self::armStartTransform)
        .Field("armRevealCurve", &Self::armRevealCurve)
        .Field("hitSounds", &Self::hitSounds);
}

Routine BoosterLogicClearRandom::Logic(Context context)
{
    laserEffect->SetActive(false);
    PlayAnimation(*pawAnimation, 0, "idle", true);
    co_yield PopUp();

    // A swat may outlast its shot, so each runs on a fiber of its own.
    const auto runner = New<FiberRunner>(FiberBucket::Manual);
    // Ends the swats still under way if this routine is stopped early. The handler holds its own
    // reference to the runner.
    co_yield Fiber::OnExit{[runner] { runner->Terminate(); }};
    runner->Run(Shoot(context, runner));
    // The runner is done only when Shoot and the swats it started have finished, so the booster
    // does not end in the middle of the last swat.
    while (!runner->IsDone())
    {
        runner->Step();
        co_yield NextFrame;
    }
}

Routine BoosterLogicClearRandom::Shoot(Context context, Ref<FiberRunner> runner)
{
    const Ref<RandomSystem> random = context.simulation->GetWorld().GetSystem<RandomSystem>();
    SimpleLottery<Ref<Hittable>> candidates;
    AddCandidates(candidates, context.simulation->GetWorld());

    laserEffect->SetActive(true);
    // Both places are read before the arm moves, since the move changes armTransform itself. The
    // same pair takes the arm back at the end.
    const Vector3 armHidden = armStartTransform->LocalPosition();
    const Vector3 armShown = armTransform->LocalPosition();
    co_yield FiberAnimation::MoveLocalTransform(armTransform, armHidden, armShown, armRevealCurve, 0);
    co_yield LendToBoard(laserEffect, context);
    // Must come before the first MovePointer, which reads this path. All the moves share it.
    BuildWobblePath();

    // A drawn target that has left the board still uses up its shot, and fewer candidates than
    // Shots end the loop early.
    for (int shot = 0; shot < Shots && candidates.Count() > 0; ++shot)
    {
        const Ref<Hittable> target = candidates.PickRandomItem(random->Value());
        candidates.Remove(target);
        // An earlier swat may have removed it since the candidates were gathered.
        if (!IsOnBoard(*target))
            continue;

        const Point cell = target->GetEntity().Get<BoardPosition>().position;
        // Not waited for, so hitDelay runs from the moment the pointer sets off.
        runner->Run(Swat(target, shot));
        co_yield MovePointer(context.simulation->WorldPositionFromLocation(cell));
    }

    co_yield FiberHelper::RunParallel(
        MovePointer(laserSourcePosition->Position() + Vector3(100, -100, 0)),
        FiberAnimation::MoveLocalTransform(armTransform, armShown, armHidden, armRevealCurve, 0));
}

// Adds to wobblePath without clearing it, so it is meant to run once for each copy of the logic.
// The nodes are offsets around zero, which MovePointer lays over its straight line.
void BoosterLogicClearRandom::BuildWobblePath()
{
    // Only for show, so it does not draw from the board's source.
    for (int i = 0; i < std::max(erraticNodes, 1); ++i)
        wobblePath.nodes.push_back(Random::InsideUnitCircle() * erraticSize);
    // With the last node repeated, the path has two nodes even when erraticNodes is 0 or 1.
    wobblePath.nodes.push_back(wobblePath.nodes.back());
    wobblePath.CalculateSpline();
}

Routine BoosterLogicClearRandom::MovePointer(Vector3 destination)
{
    const Vector3 source = laserPointerPivot->Position();
    // The wobble fades as erraticCurve says. Only a curve that ends at 0, with a movementCurve
    // that ends at 1, brings the pointer to its destination without a leftover offset.
    co_yield FiberAnimation::Animate(movementDuration, [=, this](float t) {
        const Vector2 wobble = wobblePath.Evaluate(wobblePath.FullLength() * t) * erraticCurve.Evaluate(t);
        SetLaserPosition(FiberAnimation::LerpNoClamp(source, destination, movementCurve.Evaluate(t)) +
                         Vector3(wobble, 0));
    });
}

void BoosterLogicClearRandom::SetLaserPosition(Vector3 position) const
{
    laserPointerPivot->SetPosition(Vector3(position.x, position.y, laserPointerPivot->Position().z) + hitOffset);
    // A pointer straight above its source gives 90 - 90 = 0, so the unrotated pivot points up,
    // away from the source.
    laserPointerPivot->SetEulerAngles({0, 0, DegreesOf(position - laserSourcePosition->Position()) - 90});

    // The direction runs from the pointer back to the paw, hence plus 90: with the pointer
    // straight above, -90 + 90 = 0.
    const Quaternion towardsPointer =
        FromEulerAngles({0, 0, DegreesOf(pawPivot->Position() - laserPointerPivot->Position()) + 90});
    // Capped so that a long frame cannot turn the paw past the pointer. A speed of 10 gives 0.5 in
    // a frame of 0.05 seconds, but 2, cut to 1, in one of 0.2.
    const float step = std::min(pawRotationFollowSpeed * Time::DeltaTime(), 1.0f);
    pawPivot->SetRotation(glm::slerp(pawPivot->Rotation(), towardsPointer, step));
}

Routine BoosterLogicClearRandom::Swat(Ref<Hittable> target, int shot)
{
    // The stretch itself takes StretchSeconds before the hit lands. With a hitDelay of 0.5 the
    // wait is 0.3, and the hit falls 0.5 seconds into the shot.
    co_yield FiberHelper::Wait(hitDelay - StretchSeconds);

    const float swatSeconds = PlayAnimation(*pawAnimation, 0, "animation", false, true)->EndTime();
    // Measured after the wait, from where the pointer is by then, in multiples of the unstretched
    // reach: a local y of 300 with a pawOneScaleDistance of 200 gives 1.5.
    const float reach = pawPivot->InverseTransformPoint(laserPointerPivot->Position()).y / pawOneScaleDistance;
    // The multiplier exaggerates both ways. At 1.2, a reach of 1.5 becomes 1.8 and a reach of 0.6
    // becomes 0.5.
    const float stretch = reach > 1 ? reach * pawScaleMultiplier : reach / pawScaleMultiplier;
    // The idle pose returns only after both the swat animation and the stretch out and back are
    // over.
    co_yield FiberHelper::RunParallel(StretchAndHit(target, shot, stretch), FiberHelper::Wait(swatSeconds));
    PlayAnimation(*pawAnimation, 0, "idle", true);
}

Routine BoosterLogicClearRandom::StretchAndHit(Ref<Hittable> target, int shot, float stretch)
{
    co_yield ScalePaw(1, stretch, pawScaleCurveIn);
    At(hitSounds, shot)->Play();
    // The target may have gone during the wait and the stretch. The sound plays either way.
    if (IsOnBoard(*target))
        target->Hit(HitType::Power, 0);
    co_yield ScalePaw(stretch, 1, pawScaleCurveOut);
}

Routine BoosterLogicClearRandom::ScalePaw(float from, float to, AnimationCurve curve)
{
    co_yield FiberAnimation::Animate(StretchSeconds, curve, [=, this](float t) {
        // Only the length changes. The clamp keeps a curve that overshoots from scaling the paw
        // beyond the two ends.
        pawBoneScaler->scale = {1, std::lerp(from, to, std::clamp(t, 0.0f, 1.0f))};
    });
}

} // namespace fizzmere::board
