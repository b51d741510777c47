/*
 * Runs the collect goals, from handing them to slots to counting the pieces destroyed for them.
 * CollectSlotAssignSystem replaces a missing or completed goal in a slot with the next free one.
 * CollectSlotCollectSystem finds the dead pieces while they are still on the board, matches them
 * against the goals in the slots and then raises the amounts. CollectableSystem takes hit points
 * from collectable pieces that stand on a target, so that they die and can be counted in the same
 * way.
 */
#include "board/rules/CollectSystems.h"

#include "board/rules/DelayedActionSystem.h"
#include "board/rules/HealthSystems.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

/// Seconds from reaching the bottom to leaving the board.
constexpr float CollectDelay = 0.4f;

} // namespace

class CollectSlotAssignSystem::CollectGoalCollection : public EntityCollector<CollectGoal, Identifiable>
{
public:
    void EntityAdded(Entity&) override
    {
        // Sorted again at each arrival. The sort is stable, so goals of equal order keep their
        // sequence.
        std::ranges::stable_sort(entities, {}, [](const Ref<Entity>& goal) { return goal->Get<CollectGoal>().order; });
    }
};

bool CollectSlotAssignSystem::IsGoalComplete() const
{
    return std::ranges::all_of(Goals(), [](const Ref<Entity>& goal) { return goal->Get<CollectGoal>().IsComplete(); });
}

bool CollectSlotAssignSystem::IsCollectGoalUnassigned(const CollectGoal& goal) const
{
    return std::ranges::none_of(
        entities, [&](const Ref<Entity>& slot) { return slot->Get<CollectSlot>().CurrentGoal() == &goal; });
}

const EntityList& CollectSlotAssignSystem::Goals() const
{
    return collectGoals->Entities();
}

void CollectSlotAssignSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CollectSlot>();
}

void CollectSlotAssignSystem::Initialize(World& world)
{
    collectGoals = world.CreateSystem<CollectGoalCollection>();
}

void CollectSlotAssignSystem::EntityRemoved(Entity& entity)
{
    entity.Get<CollectSlot>().SetCurrentGoal(nullptr);
}

void CollectSlotAssignSystem::Update(float)
{
    for (const Ref<Entity>& entity : entities)
    {
        auto& slot = entity->Get<CollectSlot>();
        // Each assignment counts at once for the slots that follow: with open goals A and B and
        // two empty slots, the first gets A and the second B. When no goal is open the slot is set
        // to null, which also drops its completed goal.
        if (!slot.CurrentGoal() || slot.CurrentGoal()->IsComplete())
            slot.SetCurrentGoal(FindOpenGoal());
    }
}

CollectGoal* CollectSlotAssignSystem::FindOpenGoal() const
{
    for (const Ref<Entity>& entity : Goals())
    {
        auto& goal = entity->Get<CollectGoal>();
        if (!goal.IsComplete() && IsCollectGoalUnassigned(goal))
            return &goal;
    }
    return nullptr;
}

void CollectSlotCollectSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CollectSlot>();
}

void CollectSlotCollectSystem::Initialize(World& world)
{
    collectSystem = world.CreateSystem<CollectSystem>();
}

void CollectSlotCollectSystem::Update(float)
{
    // The kill rule comes later in the step, so each dead piece is seen exactly once; while it knows of none, there is
    // none to see.
    const KillSystem* kills = killSystem.In(GetWorld());
    if (!kills || kills->AnyDying())
        RecordTheDead();

    // Recording is over before any amount changes, so all pieces of a step are matched against the
    // goals as they stood at its start. The list is emptied first, so nothing is counted again in
    // the next step.
    for (const Collected& collected : std::exchange(collectedThisFrame, {}))
    {
        for (const Ref<Entity>& piece : collected.pieces)
            Count(*collected.goal, *piece);
    }
}

void CollectSlotCollectSystem::RecordTheDead()
{
    for (const Ref<Entity>& piece : collectSystem->Entities())
    {
        if (!piece->Get<Health>().IsDead())
            continue;
        Record(*piece);
        EntityCollected.Raise(*piece);
    }
}

void CollectSlotCollectSystem::Record(Entity& piece)
{
    // One piece can count towards several goals, one for each slot whose goal it matches.
    for (const Ref<Entity>& slot : entities)
    {
        const Ref goal = slot->Get<CollectSlot>().CurrentGoal();
        if (!goal || !goal->Match(piece.Get<Identifiable>().id, ColorOf(piece)))
            continue;
        const auto known = std::ranges::find(collectedThisFrame, goal, &Collected::goal);
        Collected& collected = known != collectedThisFrame.end() ? *known : collectedThisFrame.emplace_back(goal);
        collected.pieces.emplace_back(&piece);
    }
}

void CollectSlotCollectSystem::Count(CollectGoal& goal, Entity& piece)
{
    goal.SetAmount(goal.Amount() + 1);
    goal.InvokeCollectGoal(piece);
    // Compared after the increase: the piece that brings the amount from 9 to 10 of 10 was still
    // needed and raises the event, while an amount of 11 does not.
    if (goal.Amount() <= goal.Goal())
        CollectGoalCollected.Raise();
}

/// Keeps a target on every cell that nothing can fall out of.
class CollectableSystem::CreateTargetSystem : public EntityCollector<Cell, BoardPosition>
{
public:
    void EntityAdded(Entity&) override { isDirty = true; }
    void EntityRemoved(Entity&) override { isDirty = true; }

    void Update(float) override
    {
        // The gravity links read below must already reflect the change that set the flag, so
        // CellNeighborSystem has to update before this system. Otherwise the targets would stay
        // wrong until the next cell joins or leaves.
        if (!std::exchange(isDirty, false))
            return;
        for (const Ref<Entity>& target : std::exchange(targets, {}))
            target->Remove();
        for (const Ref<Entity>& entity : entities)
        {
            const auto& cell = entity->Get<Cell>();
            // The false side is the one pieces fall to. A teleport's entry has its exit there and
            // gets no target. A duplicate has no links at all, so without the first check it would
            // pass for a bottom cell.
            if (cell.isDuplicate || cell.GetGravityNeighbor(false))
                continue;
            Entity& target = *targets.emplace_back(GetWorld().CreateEntity());
            target.AddComponent<CollectableTarget>();
            target.AddComponent<BoardPosition>().position = cell.Position();
        }
    }

private:
    EntityList targets;
    bool isDirty = false;
};

void CollectableSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Collectable, BoardPosition, Health>();
}

void CollectableSystem::Initialize(World& world)
{
    delayedActionSystem = world.GetSystem<DelayedActionSystem>();
    world.CreateSystem<CreateTargetSystem>();
    targets = world.CreateSystem<TargetSystem>();
}

void CollectableSystem::Update(float)
{
    // Its own delays count too, which keeps a piece from being collected twice.
    if (delayedActionSystem->AnyPending())
        return;
    for (const Ref<Entity>& piece : entities)
    {
        if (!IsAtTarget(*piece))
            continue;
        // All pieces at a target are scheduled in the same pass; after that, Update returns early
        // until nothing is pending. Something else may kill the piece during the delay, hence the
        // second look at its health. Each round takes one hit point, so a piece with 2 needs two
        // rounds to reach 0.
        DelayedAction::Schedule(GetWorld(), CollectDelay, [health = Ref(&piece->Get<Health>())] {
            if (!health->IsDead())
                health->SetHitpoints(health->Hitpoints() - 1);
        });
    }
}

bool CollectableSystem::IsAtTarget(const Entity& piece) const
{
    return std::ranges::any_of(targets->Entities(), [&](const Ref<Entity>& target) {
        return target->Get<BoardPosition>().position == piece.Get<BoardPosition>().position;
    });
}

} // namespace fizzmere::board
