#include "board_view/effects/FlightEffects.h"

#include "board/ecs/Entity.h"
#include "board/rules/components/Power.h"
#include "board_view/systems/Renderable.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::board_view {
namespace {

Vector3 AlongArc(Vector3 from, Vector3 to, float height, float progress)
{
    return LerpUnclamped(from, to, progress) + Vector3(0, std::sin(progress * pi) * height, 0);
}

} // namespace

void AftermathMovesTrailEffect::Describe(TypeBuilder<AftermathMovesTrailEffect>& type)
{
    type.Name("AftermathMovesTrailEffect")
        .Base<SpawnedEffect>()
        .Field("movementPivot", &AftermathMovesTrailEffect::movementPivot)
        .Field("particleSystem", &AftermathMovesTrailEffect::particleSystem)
        .Field("movementCurve", &AftermathMovesTrailEffect::movementCurve)
        .Field("downwardsMovement", &AftermathMovesTrailEffect::downwardsMovement);
}

Routine AftermathMovesTrailEffect::AnimationLogic(EffectParameters parameters)
{
    movementPivot->SetActive(false);
    const auto flight = At(parameters, 0).Get<Parameters>();
    co_yield FiberHelper::Wait(flight.delay);

    movementPivot->SetActive(true);
    particleSystem->Play();
    co_yield FiberAnimation::Animate(0, movementCurve, [this, flight](float progress) {
        movementPivot->SetPosition(AlongArc(flight.start, flight.end, downwardsMovement, progress));
    });
    co_yield FiberHelper::Wait(particleSystem->TotalLifetime() - movementCurve.Duration());
}

void HittableSpawnerEntityMovementEffect::Describe(TypeBuilder<HittableSpawnerEntityMovementEffect>& type)
{
    type.Name("HittableSpawnerEntityMovementEffect")
        .Base<SpawnedEffect>()
        .Field("animationDuration", &HittableSpawnerEntityMovementEffect::animationDuration)
        .Field("movementCurve", &HittableSpawnerEntityMovementEffect::movementCurve)
        .Field("scaleCurve", &HittableSpawnerEntityMovementEffect::scaleCurve)
        .Field("startPosition", &HittableSpawnerEntityMovementEffect::startPosition)
        .Field("jumpHeight", &HittableSpawnerEntityMovementEffect::jumpHeight);
}

Routine HittableSpawnerEntityMovementEffect::AnimationLogic(EffectParameters parameters)
{
    renderable = At(parameters, 0).Get<Ref<board::Entity>>()->GetComponent<Renderable>();
    co_yield FiberAnimation::Animate(animationDuration, [this](float progress) { animationProgress = progress; });
}

void HittableSpawnerEntityMovementEffect::Ended()
{
    // No late update follows the last step, and the piece must not keep a scale from just before the end.
    if (const Weak<SceneObject> piece = Piece())
        piece->SetLocalScale(Vector3(scaleCurve.Evaluate(1)));
}

void HittableSpawnerEntityMovementEffect::LateUpdate()
{
    const Weak<SceneObject> piece = Piece();
    if (!piece)
        return;

    // The board has just put the piece where it belongs.
    piece->SetPosition(AlongArc(startPosition->Position(), piece->Position(), std::max(jumpHeight, 0.0f),
                                movementCurve.Evaluate(animationProgress)));
    piece->SetLocalScale(Vector3(scaleCurve.Evaluate(animationProgress)));
}

Weak<SceneObject> HittableSpawnerEntityMovementEffect::Piece() const
{
    return renderable ? renderable->GetSceneObject() : nullptr;
}

void QueenFireballEffect::Describe(TypeBuilder<QueenFireballEffect>& type)
{
    type.Name("QueenFireballEffect")
        .Base<SpawnedEffect>()
        .Field("movePivot", &QueenFireballEffect::movePivot)
        .Field("movementCurve", &QueenFireballEffect::movementCurve);
}

Routine QueenFireballEffect::AnimationLogic(EffectParameters parameters)
{
    const Vector3 target = Owner()->InverseTransformPoint(At(parameters, 0).Get<Vector3>());
    co_yield FiberAnimation::MoveLocalTransform(movePivot, {}, {target.x, target.y, 0}, movementCurve, 0);
}

void RocketEffect::Describe(TypeBuilder<RocketEffect>& type)
{
    type.Name("RocketEffect")
        .Base<SpawnedEffect>()
        .Field("rockets", &RocketEffect::rockets)
        .Field("pivotsToHideWhenComplete", &RocketEffect::pivotsToHideWhenComplete)
        .Field("distance", &RocketEffect::distance)
        .Field("movementCurve", &RocketEffect::movementCurve)
        .Field("duration", &RocketEffect::duration)
        .Field("waitTimeBeforeTermination", &RocketEffect::waitTimeBeforeTermination)
        .Field("rotationPivot", &RocketEffect::rotationPivot);
}

Routine RocketEffect::AnimationLogic(EffectParameters parameters)
{
    using Direction = board::Rotatable::DirectionType;

    ShowPivots(true);
    if (!parameters.empty())
        rotationPivot->SetLocalEulerAngles({0, 0, parameters[0].Get<Direction>() == Direction::Vertical ? 90 : 0});

    co_yield FiberAnimation::Animate(duration, movementCurve, [this](float progress) {
        for (const Weak<SceneObject>& rocket : rockets)
            rocket->SetLocalPosition(rocket->LocalRotation() * Vector3(distance * progress, 0, 0));
    });
    ShowPivots(false);
    co_yield FiberHelper::Wait(waitTimeBeforeTermination);
}

void RocketEffect::ShowPivots(bool show) const
{
    for (const Weak<SceneObject>& pivot : pivotsToHideWhenComplete)
        pivot->SetActive(show);
}

} // namespace fizzmere::board_view
