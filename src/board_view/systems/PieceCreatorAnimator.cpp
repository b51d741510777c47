/*
 * Slides merged pieces, each with an outline, onto the piece they merge into, and plays the merge
 * sound. The merger's event starts one slide per piece and raises flags; Step then makes reserved
 * outlines, moves the slides on and plays at most one sound. Outlines come from a pool and go back
 * when a slide ends, early or not.
 */
#include "board_view/systems/PieceCreatorAnimator.h"

#include "board/rules/components/PieceMerger.h"
#include "board/rules/components/Power.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/systems/Renderable.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberRunner.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

constexpr int OutlineBatchSize = 4;

/// Outlines made in the first steps of a level, a few in each, for a big group's merge: about the most pieces of one
/// colour that a board holds side by side.
constexpr int ReservedOutlines = 12;
// Twelve outlines at two a step are ready after six steps.
constexpr int OutlinesMadeAStep = 2;

/// As long as the rules let the merged pieces live.
constexpr float SlideSeconds = 0.3f;

} // namespace

void PieceCreatorAnimator::Describe(TypeBuilder<PieceCreatorAnimator>& type)
{
    type.Name("PieceCreatorAnimator")
        .Base<Component>()
        .Field("curve", &PieceCreatorAnimator::curve)
        .Field("outlinePrefab", &PieceCreatorAnimator::outlinePrefab)
        .Field("mergeSound", &PieceCreatorAnimator::mergeSound)
        .Field("mergePowerSound", &PieceCreatorAnimator::mergePowerSound);
}

void PieceCreatorAnimator::SetComponentTypes(ComponentList& types)
{
    types.Add<PieceMerger>();
}

void PieceCreatorAnimator::Initialize(World&)
{
    fiberRunner = New<FiberRunner>(FiberBucket::Manual);
    // Built here rather than with the object, because it needs the outlinePrefab field to be
    // filled in.
    pool.emplace(outlinePrefab, OutlineBatchSize);
    pool->ReserveLater(ReservedOutlines);
}

void PieceCreatorAnimator::EntityAdded(Entity& entity)
{
    entity.Get<PieceMerger>().EntityMerged.Subscribe(this, &PieceCreatorAnimator::OnEntityMerged);
}

void PieceCreatorAnimator::EntityRemoved(Entity& entity)
{
    entity.Get<PieceMerger>().EntityMerged.Unsubscribe(this, &PieceCreatorAnimator::OnEntityMerged);
    // Ends all running slides, not just those of the entity that leaves.
    fiberRunner->Terminate();
}

void PieceCreatorAnimator::Step(float)
{
    for (int made = 0; made < OutlinesMadeAStep; ++made)
        if (!pool->MakeReserved())
            break;
    fiberRunner->Step();
    // A merge of five pieces raises the flag five times but sounds once. The power flag is only
    // ever raised together with anyMerged, so none is left over for a later step.
    if (std::exchange(anyMerged, false))
        (std::exchange(anyPowerMerged, false) ? mergePowerSound : mergeSound)->Play();
}

void PieceCreatorAnimator::SystemDestroyed()
{
    // An empty pool means that Initialize has not run, and then there is no runner either.
    if (!pool)
        return;
    // The slides must end first, since their exit handlers give outlines back to the pool.
    fiberRunner->Terminate();
    pool->Clear();
}

void PieceCreatorAnimator::OnEntityMerged(PieceMerger& merger, Entity& piece)
{
    fiberRunner->Run(Slide(&piece, &merger.GetEntity()));
    anyMerged = true;
    // Adds to the flag, so an ordinary piece after a power does not clear it.
    anyPowerMerged |= piece.Has<Power>();
}

// The references are taken by value and kept in the coroutine, so both entities outlast the frames
// of the slide.
Routine PieceCreatorAnimator::Slide(Ref<Entity> piece, Ref<Entity> tapped)
{
    piece->RemoveComponent<Velocity>();
    piece->Get<Renderable>().SetInFront(true);

    const Weak<SceneObject> outline = PutOutlineOn(piece->Get<Renderable>().GetSceneObject());
    // Registered before the animation starts, so a slide cut short returns its outline too. The
    // outline is a child of the piece and may already have gone with it, hence the check.
    co_yield Fiber::OnExit{[this, outline] {
        if (outline && !outline->IsDoomed())
            pool->Destroy(outline);
    }};

    const Ref transform = &piece->Get<Transform2d>();
    const Vector2 start = transform->Position();
    // Read once: the slide heads for where the tapped piece was at the start.
    const Vector2 destination = tapped->Get<Transform2d>().Position();
    // Unclamped, so the curve may overshoot: from 0 to 100, a t of 1.1 gives 110.
    co_yield FiberAnimation::Animate(SlideSeconds, curve,
                                     [=](float t) { transform->SetPosition(LerpUnclamped(start, destination, t)); });
}

Weak<SceneObject> PieceCreatorAnimator::PutOutlineOn(const Weak<SceneObject>& piece)
{
    // A piece without a scene object still slides, only without an outline.
    if (!piece)
        return nullptr;

    const Weak<SceneObject> outline = pool->Instantiate();
    outline->SetParent(piece, Keep::Local);
    // A pooled outline may carry the place, scale and layer of its last use, so each is set anew
    // under the new parent.
    outline->SetLocalPosition({});
    outline->SetLocalScale(Vector3(1));
    outline->SetLayerRecursively(piece->Layer());
    return outline;
}

} // namespace fizzmere::board_view
