/*
 * Sends a projectile along the target's row or column and hits the pieces as it reaches them.
 * Logic collects the targets in order of travel, moves the projectile's frame onto the line, and
 * lets each animation step work through the front of that list. Along and Across turn cells into
 * travel order and line number, so one routine serves both directions.
 */
#include "board/boosters/SweepBoosters.h"

#include "board/rules/LevelSimulation.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberAnimation.h"

#include <algorithm>

namespace fizzmere::board {

void SweepBoosterLogic::Describe(TypeBuilder<SweepBoosterLogic>& type)
{
    type.Name("SweepBoosterLogic")
        .Base<AnimatedBoosterLogic>()
        .Field("projectileFrame", &SweepBoosterLogic::projectileFrame)
        .Field("projectile", &SweepBoosterLogic::projectile)
        .Field("projectileStart", &SweepBoosterLogic::projectileStart)
        .Field("projectileEnd", &SweepBoosterLogic::projectileEnd)
        .Field("movementCurve", &SweepBoosterLogic::movementCurve)
        .Field("movementDuration", &SweepBoosterLogic::movementDuration);
}

Routine SweepBoosterLogic::Logic(Context context)
{
    FindTargets(context);
    AimAt(context);
    projectile->SetActive(false);
    Vector3 source, destination;
    // The end points are read after AimAt has moved the frame, and the flight below works with
    // these copies.
    co_yield PopUp([&] {
        source = projectileStart->Position();
        destination = projectileEnd->Position();
    });
    projectile->SetActive(true);
    co_yield LendToBoard(projectile, context);

    // Held for as long as the flight lasts, so that pieces do not fall into the projectile's path
    // or out of it.
    DelayedAction::HoldBoard(context.simulation->GetWorld(), movementDuration);
    co_yield FiberAnimation::Animate(movementDuration, movementCurve, [=, this](float progress) {
        projectile->SetPosition(FiberAnimation::LerpNoClamp(source, destination, progress));
        HitTargetsUpTo(context.simulation->LocationFromWorldPosition(projectile->Position()));
    });

    // Takes what the flight did not reach, for example when the end point lies short of the last
    // cell, and leaves the list empty for the next run.
    for (const Ref<Hittable>& target : std::exchange(targets, {}))
    {
        if (IsOnBoard(*target))
            target->Hit(HitType::Power, 0);
    }
}

int SweepBoosterLogic::Along(const Hittable& target) const
{
    return Along(target.GetEntity().Get<BoardPosition>().position);
}

void SweepBoosterLogic::FindTargets(const Context& context)
{
    // With a reach of 1 and a target in row 4, rows 3, 4 and 5 are taken.
    const int line = Across(context.target);
    targets =
        FindHittables(*context.simulation, [&](Point cell) { return std::abs(Across(cell) - line) <= shape.reach; });
    std::ranges::stable_sort(targets, {}, [this](const Ref<Hittable>& target) { return Along(*target); });
}

void SweepBoosterLogic::AimAt(const Context& context) const
{
    // Only the coordinate across the flight changes: x for a column, y for a row. The other keeps
    // the start and end where they were placed.
    const int axis = shape.isVertical ? 0 : 1;
    Vector3 position = projectileFrame->Position();
    position[axis] = context.simulation->WorldPositionFromLocation(context.target)[axis];
    projectileFrame->SetPosition(position);
}

void SweepBoosterLogic::HitTargetsUpTo(Point projectileCell)
{
    while (!targets.empty())
    {
        const Ref<Hittable> target = targets.front();
        if (IsOnBoard(*target))
        {
            // The list is sorted, so the first target still ahead ends the search. Going down, a
            // projectile at y 6 gives -6: a target at y 8 (-8) is hit, one at y 5 (-5) waits.
            if (Along(*target) > Along(projectileCell))
                return;

            const auto* health = target->GetEntity().GetComponent<Health>();
            // The hitpoints are read once, before the first hit lowers them.
            for (int hits = shape.hitsOncePerHitpoint && health ? health->Hitpoints() : 1; hits > 0; --hits)
                target->Hit(HitType::Power, 0);
        }
        // Targets that have left the board are dropped here without a hit.
        targets.erase(targets.begin());
    }
}

} // namespace fizzmere::board
