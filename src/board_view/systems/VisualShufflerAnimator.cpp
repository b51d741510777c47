/*
 * Animates a shuffle that the simulation carries out at once. ShuffleStarted records the cell of
 * each piece, and ShuffleComplete starts a fiber that moves the pieces from there to their present
 * BoardPosition. Step advances that fiber by hand, so the flight moves only when the owner calls
 * it.
 */
#include "board_view/systems/VisualShufflerAnimator.h"

#include "board/rules/LevelSimulation.h"
#include "board/rules/ShuffleSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/systems/Renderable.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"

namespace fizzmere::board_view {

using namespace board;

void VisualShufflerAnimator::Describe(TypeBuilder<VisualShufflerAnimator>& type)
{
    type.Name("VisualShufflerAnimator")
        .Base<Component>()
        .Field("flyDuration", &VisualShufflerAnimator::flyDuration)
        .Field("flyCurve", &VisualShufflerAnimator::flyCurve);
}

void VisualShufflerAnimator::Initialize(Weak<LevelSimulation> simulation, Weak<CollectGoalCreator> goals)
{
    // Drops the subscriptions and the fiber of an earlier call, so that initializing again does
    // not handle each shuffle twice.
    Release();
    levelSimulation = std::move(simulation);
    collectGoalCreator = std::move(goals);
    fiber = New<Fiber>(FiberBucket::Manual);

    shuffleSystem = levelSimulation->GetWorld().GetSystem<ShuffleSystem>();
    shuffleSystem->ShuffleStarted.Subscribe(this, &VisualShufflerAnimator::OnShuffleStarted);
    shuffleSystem->ShuffleComplete.Subscribe(this, &VisualShufflerAnimator::OnShuffleComplete);
}

void VisualShufflerAnimator::Step()
{
    // Needs Initialize first, which creates the fiber.
    fiber->Step();
}

void VisualShufflerAnimator::Release()
{
    if (shuffleSystem)
    {
        shuffleSystem->ShuffleStarted.UnsubscribeAll(this);
        shuffleSystem->ShuffleComplete.UnsubscribeAll(this);
    }
    Fiber::TerminateIfAble(fiber);
    travelInfos.clear();
}

void VisualShufflerAnimator::OnShuffleStarted(const EntityList& pieces)
{
    travelInfos.clear();
    // The old cell has to be noted now: once the shuffle is complete, the piece's position is the
    // new one.
    for (const Ref<Entity>& piece : pieces)
        travelInfos.push_back({piece, piece->Get<CellElement>().GetCell()->Position()});
}

void VisualShufflerAnimator::OnShuffleComplete(const EntityList& pieces)
{
    for (const Ref<Entity>& piece : pieces)
    {
        // Stops any motion left from before the shuffle. Pieces without a Velocity are passed
        // over.
        if (auto* velocity = piece->GetComponent<Velocity>())
            velocity->speed = 0;
    }
    fiber->Start(FlyAll());
}

Routine VisualShufflerAnimator::FlyAll()
{
    while (collectGoalCreator->IsAnyCharacterAnimatingCollectGoal())
    {
        // Holds the pieces at their old cells in every frame of the wait, or they would show at
        // their new ones before the flight.
        Place(0);
        co_yield NextFrame;
    }
    co_yield FiberAnimation::Animate(flyDuration, flyCurve, [this](float progress) { Place(progress); });
}

void VisualShufflerAnimator::Place(float progress) const
{
    for (const auto& [piece, source] : travelInfos)
    {
        const auto* renderable = piece->GetComponent<Renderable>();
        const auto* destination = piece->GetComponent<BoardPosition>();
        // The list outlives single frames, so a piece may have lost its object or a component
        // since it was recorded.
        if (!renderable || !renderable->GetSceneObject() || !destination)
            continue;

        SceneObject& object = *renderable->GetSceneObject();
        // Unclamped, so a curve above 1 overshoots: from x 0 to x 4, progress 1.1 gives 4.4.
        const Vector2 position =
            LerpUnclamped(levelSimulation->WorldPositionFromLocation(source),
                          levelSimulation->WorldPositionFromLocation(destination->position), progress);
        object.SetPosition({position, object.Position().z});
    }
}

} // namespace fizzmere::board_view
