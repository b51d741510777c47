/*
 * Turns arriving pieces into creatures that live as routines on a FiberRunner of the animator's
 * own. CollectTrigger hands a piece to the subclass's Arrive, SpawnCreature makes a hidden
 * creature and runs the given Life for it, and each step moves the creatures and then sorts them
 * by height together with the character. Initialized has to run before anything is spawned or
 * stepped, because it creates the runner and the sorted list.
 */
#include "board_view/goals/WalkingCreatureAnimator.h"

#include "board_view/goals/CollectGoalCharacter.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/FiberRunner.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>

namespace fizzmere::board_view {

void WalkingCreatureAnimator::Describe(TypeBuilder<WalkingCreatureAnimator>& type)
{
    type.Name("WalkingCreatureAnimator")
        .Base<ScalingCollectGoalAnimator>()
        .Field("targetArea", &WalkingCreatureAnimator::targetArea)
        .Field("exitTarget", &WalkingCreatureAnimator::exitTarget)
        .Field("normalizedTimeToTrigger", &WalkingCreatureAnimator::normalizedTimeToTrigger)
        .Field("creaturePrefab", &WalkingCreatureAnimator::creaturePrefab)
        .Field("walkCurve", &WalkingCreatureAnimator::walkCurve)
        .Field("walkSpeed", &WalkingCreatureAnimator::walkSpeed)
        .Field("jumpDistance", &WalkingCreatureAnimator::jumpDistance)
        .Field("jumpHeight", &WalkingCreatureAnimator::jumpHeight);
}

void WalkingCreatureAnimator::Initialized()
{
    creatureLogic = New<FiberRunner>();
    // The character is the list's first entry, so creatures can pass both in front of it and
    // behind it.
    zSortedTransforms = {Character()->Owner()};
    creaturePrefab->SetActive(false);
}

void WalkingCreatureAnimator::Destroyed()
{
    // Ends the lives still running, so that their exit handlers remove the creatures while this
    // animator, which the handlers use, still exists.
    creatureLogic->Terminate();
}

void WalkingCreatureAnimator::DoStep()
{
    // The creatures move before the sort, so the depths fit the heights of this very step.
    creatureLogic->Step();

    // Whoever is lowest on the screen is in front.
    std::ranges::stable_sort(zSortedTransforms, std::greater(),
                             [](const Weak<SceneObject>& object) { return object->LocalPosition().y; });
    for (std::size_t i = 0; i < zSortedTransforms.size(); ++i)
    {
        // Depths run from 0 down to just above -1, whatever the count: three objects get 0, -1/3
        // and -2/3, and the lowest on the screen gets the last.
        const float depth = -static_cast<float>(i) / static_cast<float>(zSortedTransforms.size());
        zSortedTransforms[i]->SetLocalPosition({Vector2(zSortedTransforms[i]->LocalPosition()), depth});
    }
}

bool WalkingCreatureAnimator::CollectTrigger(const Flight& flight, float t)
{
    // With a threshold of 0.8, a call with t = 0.79 does nothing, and one with t = 0.8 makes the
    // piece arrive.
    if (t < normalizedTimeToTrigger)
        return false;
    Arrive(flight);
    return true;
}

void WalkingCreatureAnimator::SpawnCreature(bool becomesLatest, Life life)
{
    const Weak<SceneObject> creature = zSortedTransforms.emplace_back(SpawnBesideCharacter(creaturePrefab));
    creature->SetActive(false);
    // Set before the life starts, so that its first IsLatest or WaitWhileLatest already finds this
    // creature to be the latest.
    if (becomesLatest)
        latestSpawned = creature;
    creatureLogic->Run(Live(creature, std::move(life)));
}

Routine WalkingCreatureAnimator::Live(Weak<SceneObject> creature, Life life)
{
    // Registered before the life begins, so that the cleanup also happens when the life is cut
    // short. The creature has to leave the list, since DoStep uses the entries without checking
    // them; the object itself may already be gone.
    co_yield Fiber::OnExit{[this, creature] {
        std::erase(zSortedTransforms, creature);
        if (creature)
            creature->Destroy();
    }};
    co_yield life(creature);
}

Routine WalkingCreatureAnimator::WaitWhileLatest(Weak<SceneObject> creature, float seconds)
{
    // A creature spawned without becoming the latest fails this condition from the start, so it
    // does not wait out the seconds.
    return FiberHelper::RunWhile(FiberHelper::Wait(seconds), [this, creature] { return IsLatest(creature); });
}

void WalkingCreatureAnimator::Appear(SceneObject& creature, const ui::UIElement& place)
{
    // Placed while still hidden, so that it is never seen where it was spawned.
    creature.SetPosition(place.Owner()->Position());
    creature.SetActive(true);
}

Routine WalkingCreatureAnimator::Walk(Weak<SceneObject> creature, Vector3 destination, float speedMultiplier,
                                      float stride)
{
    const Vector3 source = creature->Position();
    const float distance = glm::distance(source, destination);
    // A whole number of hops makes the creature land exactly at the end of the walk. A distance of
    // 6 with a jumpDistance of 1.5, and multiplier and stride at 1, gives 4 hops. Half a hop or
    // less rounds to 0, and the creature then glides without hopping. Doubling the speed halves
    // both the hops and the duration, so the rhythm stays the same.
    const float hops = RoundHalfToEven(distance / (speedMultiplier * stride) / jumpDistance);

    co_yield FiberAnimation::Animate(distance / walkSpeed / speedMultiplier, walkCurve, [&](float t) {
        // Only the child is lifted. The creature's own position stays on the ground line, so
        // hopping does not disturb the sort by height.
        if (hops > 0)
            creature->Child(0)->SetLocalPosition({0, jumpHeight * std::abs(std::sin(hops * pi * t)), 0});

        // The depth is the sort's.
        creature->SetPosition({Vector2(LerpUnclamped(source, destination, t)), creature->Position().z});
    });
}

Vector3 WalkingCreatureAnimator::ExitPosition() const
{
    return exitTarget->Owner()->Position();
}

} // namespace fizzmere::board_view
