/*
 * Declares the system that animates merges: OnEntityMerged takes one merged piece at a time, Slide
 * is the routine for one piece's way to the tapped one, and two flags gather what happened between
 * steps.
 */
#pragma once

#include "board/ecs/EngineBehaviourSystem.h"
#include "board_view/systems/SceneObjectPool.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

#include <optional>

namespace fizzmere {
class FiberRunner;
}

namespace fizzmere::board {
class PieceMerger;
}

namespace fizzmere::board_view {

class SoundReference;

/// Shows a merge: the pieces of the group slide onto the tapped one, outlined and in front of the rest.
class PieceCreatorAnimator : public board::EngineBehaviourSystem
{
public:
    static void Describe(TypeBuilder<PieceCreatorAnimator>& type);

    AnimationCurve curve;
    Ref<SceneObject> outlinePrefab;
    Weak<SoundReference> mergeSound;
    Weak<SoundReference> mergePowerSound;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Step(float dt) override;
    void SystemDestroyed() override;
    // Either way of ending the system runs the same cleanup.
    void OnDestroyed() override { SystemDestroyed(); }

    void OnEntityMerged(board::PieceMerger& merger, board::Entity& piece);
    // Takes both pieces as Ref, not as plain references like OnEntityMerged, so a slide that
    // outlasts the call which started it still holds them.
    Routine Slide(Ref<board::Entity> piece, Ref<board::Entity> tapped);
    Weak<SceneObject> PutOutlineOn(const Weak<SceneObject>& piece);

    std::optional<SceneObjectPool> pool;
    Ref<FiberRunner> fiberRunner;

    // Since the last step.
    bool anyMerged = false;
    bool anyPowerMerged = false;
};

} // namespace fizzmere::board_view
