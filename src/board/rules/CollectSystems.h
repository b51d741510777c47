#pragma once

#include "board/ecs/World.h"
#include "core/object/Event.h"

// The rules of collect goals: which goal each slot waits for, and the pieces that count towards it.

namespace fizzmere::board {

class DelayedActionSystem;
class KillSystem;

/// Gives every idle slot the first open goal that no other slot has.
class CollectSlotAssignSystem : public System
{
public:
    /// Also true for a level without goals.
    bool IsGoalComplete() const;
    bool IsCollectGoalUnassigned(const CollectGoal& goal) const;

    /// The goal entities, in the level's order.
    const EntityList& Goals() const;

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    class CollectGoalCollection;

    CollectGoal* FindOpenGoal() const;

    Ref<CollectGoalCollection> collectGoals;
};

/// Counts destroyed pieces towards the goals of the slots.
class CollectSlotCollectSystem : public System
{
public:
    /// Once for every counted piece that its goal still needed.
    Event<> CollectGoalCollected;

    /// For every destroyed piece, whether or not it counts.
    Event<Entity&> EntityCollected;

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void Update(float dt) override;

private:
    using CollectSystem = EntityCollector<Health, Identifiable>;

    struct Collected
    {
        Ref<CollectGoal> goal;
        EntityList pieces;
    };

    void RecordTheDead();
    void Record(Entity& piece);
    void Count(CollectGoal& goal, Entity& piece);

    Ref<CollectSystem> collectSystem;
    LazySystem<KillSystem> killSystem;
    std::vector<Collected> collectedThisFrame;
};

/// Takes collectable pieces off the board once they have reached the bottom.
class CollectableSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void Update(float dt) override;

private:
    class CreateTargetSystem;
    using TargetSystem = EntityCollector<CollectableTarget, BoardPosition>;

    bool IsAtTarget(const Entity& piece) const;

    Ref<TargetSystem> targets;
    Ref<DelayedActionSystem> delayedActionSystem;
};

} // namespace fizzmere::board
