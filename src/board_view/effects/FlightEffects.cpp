/*
 * Moves things across the board for effects that fly: a trail, a piece, a fireball and rockets.
 * Each effect's AnimationLogic reads its parameters and drives the motion, directly or through a
 * progress value that LateUpdate applies. Rockets also join a shared list when they take off. Once
 * a frame HidePivotsOutOfSight walks that list, drops the effects that no longer fly, and switches
 * the pivots of the others on or off by whether a camera can see them. The sizes this needs are
 * measured once and shared among copies of one template.
 */
#include "board_view/effects/FlightEffects.h"

#include "board/ecs/Entity.h"
#include "board/rules/components/Power.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/EffectSteps.h"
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
#include "engine/time/Time.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"

#include <cmath>
#include <limits>
#include <map>

namespace fizzmere::board_view {
namespace {

// As a half size it marks a pivot that counts as seen wherever it is.
constexpr float Endless = std::numeric_limits<float>::infinity();

constexpr std::size_t FramesBetweenLooksWhileSeen = 4;

/// Beyond the rounding of the draw list's own box, so that a pivot is hidden only where the list would drop all of it.
constexpr float ClipSlack = 1e-3f;

/// How a camera sees the world this frame: where a point lands along each axis of its clip space.
struct View
{
    // Rows of the camera's projection times view matrix. The dot product with a world point whose
    // w is 1 gives its clip coordinate, which is compared with 1 without a division by w, as suits
    // an orthographic projection.
    Vector4 toClipX;
    Vector4 toClipY;
    LayerMask cullingMask;
};

/// Whether the box that a pivot's reach makes in clip space meets the square that the camera draws, as the box of any
/// of its meshes then may. That box is the smallest around the reach, so the pivot is hidden only where the draw list
/// would have dropped all of it. A reach that came out as not a number counts as seen.
bool IsSeenBy(const View& view, const Matrix& pivotToWorld, const Vector4& centre, const Vector3& halfSize)
{
    const auto isOutside = [&](const Vector4& toClip) {
        const Vector3 axis(toClip);
        const float middle = glm::dot(toClip, centre);
        // Projects the three half edges of the box onto the clip axis and adds their lengths. A
        // centre at 1.3 with a reach of 0.2 lies outside, since 1.3 exceeds 1.201; with a reach of
        // 0.4 it still touches the square.
        const float reach = std::abs(glm::dot(axis, Vector3(pivotToWorld[0]))) * halfSize.x +
                            std::abs(glm::dot(axis, Vector3(pivotToWorld[1]))) * halfSize.y +
                            std::abs(glm::dot(axis, Vector3(pivotToWorld[2]))) * halfSize.z;
        return std::abs(middle) > 1 + reach + ClipSlack;
    };
    return !isOutside(view.toClipX) && !isOutside(view.toClipY);
}

std::vector<Weak<RocketEffect>>& FollowedRockets()
{
    // Allocated and never freed, so that no destructor runs on it at exit while effects may still
    // refer to it.
    static std::vector<Weak<RocketEffect>>& followed = *new std::vector<Weak<RocketEffect>>();
    return followed;
}

/// Of the renderers in the object and below it.
LayerMask LayersOf(const SceneObject& object)
{
    // An object without renderers adds no layer of its own, but its children are still searched.
    LayerMask layers = object.HasRenderers() ? MaskOfLayer(object.Layer()) : 0;
    for (const Ref<SceneObject>& child : object.ChildList())
        layers |= LayersOf(*child);
    return layers;
}

// The sine adds nothing at either end and the full height halfway: from (0, 0) to (4, 0) with
// height 2, progress 0.5 gives (2, 2). A progress beyond 1 overshoots the target, because the
// interpolation is not clamped.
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
    // Kept hidden through the delay, or the copy would show at a place that is not yet the start
    // of its flight.
    movementPivot->SetActive(false);
    const auto flight = At(parameters, 0).Get<Parameters>();
    co_yield FiberHelper::Wait(flight.delay);

    movementPivot->SetActive(true);
    particleSystem->Play();
    co_yield FiberAnimation::Animate(0, movementCurve, [this, flight](float progress) {
        movementPivot->SetPosition(AlongArc(flight.start, flight.end, downwardsMovement, progress));
    });
    // The flight has already used up the curve's duration, so only the rest of the particles'
    // lifetime is left: 1.5 seconds less a curve of 1 leaves 0.5.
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
    // Only the progress is stored here. LateUpdate places the piece, because the board writes its
    // position each frame and would undo a move made earlier.
    co_yield FiberAnimation::Animate(animationDuration, [this](float progress) { animationProgress = progress; });
}

void HittableSpawnerEntityMovementEffect::Ended()
{
    // No late update follows the last step, and the piece must not keep a scale from just before the end.
    if (const Weak<SceneObject> piece = Piece())
        piece->SetLocalScale(Vector3(scaleCurve.Evaluate(1)));
}

// The piece's current position serves as the target and is then overwritten, so this relies on the
// board setting it anew before each call. Otherwise the offset would feed on itself: from 0
// towards 4 at progress 0.5 the piece stands at 2, and the next call would take 2 for the target.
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

// Empty once the renderable is gone, which callers must check, as the piece can vanish while the
// effect still runs.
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
    // The target arrives in world space but the pivot moves in its local space, so it is converted
    // once at the start. The z is dropped to keep the flight in the effect's own plane.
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

    // A recycled copy comes back with its pivots hidden by the end of its last flight.
    ShowPivots(true);
    // Without parameters the pivot keeps whatever rotation it has.
    if (!parameters.empty())
        rotationPivot->SetLocalEulerAngles({0, 0, parameters[0].Get<Direction>() == Direction::Vertical ? 90 : 0});

    FollowFlight();
    // The flight and the wait go as FiberAnimation::Animate and FiberHelper::Wait would go, without routines of
    // their own: a level's end fires rockets by the dozen.
    EffectSteps::CurveClock flight(movementCurve, duration);
    float progress = 0;
    while (flight.Step(progress))
    {
        PlaceRockets(progress);
        co_yield NextFrame;
    }
    // The step that returned false still wrote the curve's end value, and the loop body did not
    // run for it.
    PlaceRockets(progress);
    // Cleared before the pivots are hidden, so that HidePivotsOutOfSight drops this effect and
    // does not switch them on again during the wait.
    isFlying = false;
    ShowPivots(false);
    for (float left = waitTimeBeforeTermination; left > 0; left -= Time::DeltaTime())
        co_yield NextFrame;
}

void RocketEffect::PlaceRockets(float progress) const
{
    // Each rocket flies along its own local x axis: one turned 180 degrees about z, with a
    // distance of 10, is at (-5, 0, 0) at progress 0.5.
    for (const Weak<SceneObject>& rocket : rockets)
        rocket->SetLocalPosition(rocket->LocalRotation() * Vector3(distance * progress, 0, 0));
}

void RocketEffect::FollowFlight()
{
    // The initialiser of a function's static runs once, so the frame step is registered on the
    // first flight and not again.
    [[maybe_unused]] static const bool isInFrame =
        (Engine::AddFrameStep(FramePhase::Meshes, &RocketEffect::HidePivotsOutOfSight), true);
    // Looked up once per copy. The pointer stays good because a std::map does not move its entries
    // when others are added.
    if (!reaches)
        reaches = &ReachesOf(*this);
    // Keeps reaches already measured and adds unknown ones for the rest.
    reaches->resize(pivotsToHideWhenComplete.size());
    // The pool has just given every part of its copy the layer that the copy plays on.
    if (reaches == &ownReaches)
    {
        layers.resize(pivotsToHideWhenComplete.size());
        for (std::size_t index = 0; index < layers.size(); ++index)
            if (const Weak<SceneObject>& pivot = pivotsToHideWhenComplete[index])
                layers[index] = LayersOf(*pivot);
    }
    isFlying = true;
    // A copy that flies again before the list was next cleaned is still in it, and must not be
    // added twice.
    if (!std::exchange(isFollowed, true))
        FollowedRockets().emplace_back(this);
}

std::vector<RocketEffect::Reach>& RocketEffect::ReachesOf(RocketEffect& effect)
{
    // Keyed by the template, which the entry checks is still there: another may be made where a destroyed one was.
    struct TemplateReaches
    {
        Weak<SceneObject> original;
        std::vector<Reach> reaches;
    };
    static auto& shared = *new std::map<const SceneObject*, TemplateReaches>();
    const Ref<EffectPool>& pool = EffectPool::Instance();
    const Weak<SceneObject> original = pool ? pool->TemplateOf(effect.Owner()) : nullptr;
    if (!original)
        return effect.ownReaches;
    TemplateReaches& entry = shared[original.Get()];
    // A new entry holds an empty handle, so it passes through here as well and starts with no
    // reaches.
    if (entry.original != original)
        entry = {original, {}};
    return entry.reaches;
}

void RocketEffect::OnDespawned()
{
    // A despawn in mid-flight stops the routine before it clears the flag itself.
    isFlying = false;
    SpawnedEffect::OnDespawned();
}

// The box is measured in the pivot's own space, so it stays usable as the pivot moves and turns,
// and for the other copies of the template.
RocketEffect::Reach RocketEffect::MeasureReach(const SceneObject& pivot)
{
    const Matrix worldToPivot = glm::inverse(pivot.LocalToWorld());
    // Starts inside out, so that the first mesh's bounds replace both corners.
    Bounds all{Vector3(Endless), Vector3(-Endless)};
    bool isEndless = false;
    bool isMeasured = true;
    bool hasRenderers = false;
    // A lambda cannot name itself, so it is passed to itself to walk down the children.
    const auto measure = [&](const SceneObject& object, const auto& measureChildren) -> void {
        for (const Ref<Component>& component : object.ComponentList())
        {
            if (!component->IsRenderer())
                continue;
            auto& renderer = static_cast<Renderer&>(*component);
            hasRenderers = true;
            // The mesh's own bounds are not relied on for a material with this vertex effect.
            for (const Ref<Material>& material : renderer.SharedMaterials())
                if (material && material->GetShader().vertexEffect == VertexEffect::Wave)
                    isEndless = true;
            const Mesh* mesh = renderer.MeshToDraw();
            if (!mesh)
            {
                // One renderer without a mesh leaves the whole reach unknown, so it is measured
                // again at a later look.
                isMeasured = false;
                continue;
            }
            const Bounds bounds = mesh->CalculateBounds().Transformed(worldToPivot * renderer.MeshToWorld());
            all = {glm::min(all.min, bounds.min), glm::max(all.max, bounds.max)};
        }
        for (const Ref<SceneObject>& child : object.ChildList())
            measureChildren(*child, measureChildren);
    };
    measure(pivot, measure);

    // Tested before isMeasured, so a pivot with an endless part is settled even when another part
    // has no mesh yet. Without renderers the box would still be inside out.
    if (!hasRenderers || isEndless)
        return {.halfSize = Vector3(Endless)};
    if (!isMeasured)
        return {};
    // Corners (-1, -2, 0) and (3, 2, 0) give the centre (1, 0, 0) and the half size (2, 2, 0).
    return {.centre = all.Center(), .halfSize = all.Size() / 2.f};
}

void RocketEffect::HidePivotsOutOfSight()
{
    std::vector<Weak<RocketEffect>>& followed = FollowedRockets();
    std::erase_if(followed, [](const Weak<RocketEffect>& effect) {
        if (effect && effect->isFlying && effect->Owner()->IsActiveInHierarchy())
            return false;
        // Lets FollowFlight add the effect again on its next flight; a dead handle has no flag to
        // reset.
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
        // The matrix is indexed by column first, so a row is gathered across its four columns.
        const auto row = [&toClip](int axis) {
            return Vector4(toClip[0][axis], toClip[1][axis], toClip[2][axis], toClip[3][axis]);
        };
        views.push_back({row(0), row(1), camera->cullingMask});
    }

    const auto frame = static_cast<std::size_t>(Time::FrameCount());
    for (const Weak<RocketEffect>& effect : followed)
        for (std::size_t index = 0; index < effect->pivotsToHideWhenComplete.size(); ++index)
        {
            // A pivot in sight may stay shown for a few frames more, one out of sight is shown as soon as it comes in.
            const Weak<SceneObject>& pivot = effect->pivotsToHideWhenComplete[index];
            // Adding the index spreads the looks over the frames: in frame 8 the shown pivots 0
            // and 4 are examined, in frame 9 pivot 3. Hidden pivots skip this test and are
            // examined every frame.
            if (!pivot || (pivot->IsActiveSelf() && (frame + index) % FramesBetweenLooksWhileSeen != 0))
                continue;
            Reach& reach = (*effect->reaches)[index];
            if (!reach.IsKnown())
                reach = MeasureReach(*pivot);

            const Matrix& toWorld = pivot->LocalToWorld();
            const Vector4 centre = toWorld * Vector4(reach.centre, 1);
            // Layers are stored just for copies that keep their own reaches; for the others the
            // pivot's current layer stands for everything below it.
            const LayerMask layer = effect->layers.empty() ? MaskOfLayer(pivot->Layer()) : effect->layers[index];
            const auto sees = [&](const View& view) {
                return (view.cullingMask & layer) != 0 && IsSeenBy(view, toWorld, centre, reach.halfSize);
            };
            // The order matters: an unknown reach must not hide anything, and an endless one must
            // not enter the box test, where infinity times 0 is not a number. Both count as seen
            // whatever the cameras' culling masks say.
            const bool isSeen = !reach.IsKnown() || reach.halfSize.x == Endless || std::ranges::any_of(views, sees);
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
