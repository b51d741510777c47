#include "board_view/effects/FlightEffects.h"

#include "board/ecs/Entity.h"
#include "board/rules/components/Power.h"
#include "board_view/systems/Renderable.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/Engine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"

#include <cmath>
#include <limits>

namespace fizzmere::board_view {
namespace {

constexpr float Endless = std::numeric_limits<float>::infinity();

/// Beyond the rounding of the draw list's own box, so that a pivot is hidden only where the list would drop all of it.
constexpr float ClipSlack = 1e-3f;

/// How a camera sees the world this frame: where a point lands in its clip space, and how far a world unit reaches
/// there along each axis.
struct View
{
    Matrix worldToClip;
    LayerMask cullingMask;
    Vector2 unitReach;
};

/// A pivot is out of sight of a camera when the box of its ball in clip space misses the square that the camera
/// draws, as every box of its meshes then does. A reach that came out as not a number counts as seen.
bool IsSeenBy(const View& view, Vector3 centre, float radius)
{
    const Vector4 clip = view.worldToClip * Vector4(centre, 1);
    const bool isOutside = std::abs(clip.x) > 1 + radius * view.unitReach.x + ClipSlack ||
                           std::abs(clip.y) > 1 + radius * view.unitReach.y + ClipSlack;
    return !isOutside;
}

std::vector<Weak<RocketEffect>>& FollowedRockets()
{
    static std::vector<Weak<RocketEffect>>& followed = *new std::vector<Weak<RocketEffect>>();
    return followed;
}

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

    FollowFlight();
    co_yield FiberAnimation::Animate(duration, movementCurve, [this](float progress) {
        for (const Weak<SceneObject>& rocket : rockets)
            rocket->SetLocalPosition(rocket->LocalRotation() * Vector3(distance * progress, 0, 0));
    });
    isFlying = false;
    ShowPivots(false);
    co_yield FiberHelper::Wait(waitTimeBeforeTermination);
}

void RocketEffect::FollowFlight()
{
    [[maybe_unused]] static const bool isInFrame =
        (Engine::AddFrameStep(FramePhase::Meshes, &RocketEffect::HidePivotsOutOfSight), true);
    // A copy's pivots keep their meshes from flight to flight, and so their reach.
    reaches.resize(pivotsToHideWhenComplete.size());
    isFlying = true;
    if (!std::exchange(isFollowed, true))
        FollowedRockets().emplace_back(this);
}

void RocketEffect::OnDespawned()
{
    isFlying = false;
    SpawnedEffect::OnDespawned();
}

RocketEffect::Reach RocketEffect::MeasureReach(const SceneObject& pivot)
{
    Bounds all{Vector3(Endless), Vector3(-Endless)};
    Reach reach{.layers = 0};
    bool isMeasured = true;
    bool hasRenderers = false;
    const auto measure = [&](const SceneObject& object, const auto& measureChildren) -> void {
        for (const Ref<Component>& component : object.ComponentList())
        {
            if (!component->IsRenderer())
                continue;
            auto& renderer = static_cast<Renderer&>(*component);
            hasRenderers = true;
            reach.layers |= MaskOfLayer(object.Layer());
            for (const Ref<Material>& material : renderer.SharedMaterials())
                if (material && material->GetShader().vertexEffect == VertexEffect::Wave)
                    reach.radius = Endless;
            const Mesh* mesh = renderer.MeshToDraw();
            if (!mesh)
            {
                isMeasured = false;
                continue;
            }
            const Bounds bounds = mesh->CalculateBounds().Transformed(renderer.MeshToWorld());
            all = {glm::min(all.min, bounds.min), glm::max(all.max, bounds.max)};
        }
        for (const Ref<SceneObject>& child : object.ChildList())
            measureChildren(*child, measureChildren);
    };
    measure(pivot, measure);

    if (!hasRenderers || reach.radius == Endless)
        return {.radius = Endless};
    if (!isMeasured)
        return {};
    const Matrix& toWorld = pivot.LocalToWorld();
    reach.turnAndScale = glm::mat3(toWorld);
    reach.offset = all.Center() - Vector3(toWorld[3]);
    reach.radius = glm::length(all.Size()) / 2;
    return reach;
}

void RocketEffect::HidePivotsOutOfSight()
{
    std::vector<Weak<RocketEffect>>& followed = FollowedRockets();
    std::erase_if(followed, [](const Weak<RocketEffect>& effect) {
        if (effect && effect->isFlying && effect->Owner()->IsActiveInHierarchy())
            return false;
        if (effect)
            effect->isFollowed = false;
        return true;
    });
    if (followed.empty())
        return;

    static std::vector<View> views;
    views.clear();
    for (const Weak<Camera>& camera : Camera::All())
    {
        const Matrix toClip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        const auto reach = [&toClip](int axis) {
            return glm::length(Vector3(toClip[0][axis], toClip[1][axis], toClip[2][axis]));
        };
        views.push_back({toClip, camera->cullingMask, {reach(0), reach(1)}});
    }

    for (const Weak<RocketEffect>& effect : followed)
        for (std::size_t index = 0; index < effect->pivotsToHideWhenComplete.size(); ++index)
        {
            const Weak<SceneObject>& pivot = effect->pivotsToHideWhenComplete[index];
            if (!pivot)
                continue;
            Reach& reach = effect->reaches[index];
            const Matrix& toWorld = pivot->LocalToWorld();
            if (reach.radius < 0 || (reach.radius != Endless && glm::mat3(toWorld) != reach.turnAndScale))
                reach = MeasureReach(*pivot);

            const Vector3 centre = Vector3(toWorld[3]) + reach.offset;
            const auto sees = [&](const View& view) {
                return (view.cullingMask & reach.layers) != 0 && IsSeenBy(view, centre, reach.radius);
            };
            const bool isSeen = reach.radius < 0 || std::ranges::any_of(views, sees);
            if (isSeen != pivot->IsActiveSelf())
                pivot->SetActive(isSeen);
        }
}

void RocketEffect::ShowPivots(bool show) const
{
    for (const Weak<SceneObject>& pivot : pivotsToHideWhenComplete)
        pivot->SetActive(show);
}

} // namespace fizzmere::board_view
