#pragma once

#include "board/rules/HitSystem.h"
#include "board/rules/TurnWatcher.h"

#include <unordered_set>

namespace fizzmere::board {

/// Takes one hit point for every hit, at the moment the hit lands.
class DamageHitSystem : public HitSystem
{
public:
    void SetComponentTypes(ComponentList& types) override;

private:
    void OnHitted(Entity& entity, const Hittable::HitInfo& hit) override;
};

/// Removes what has no hit points left.
class KillSystem : public System
{
public:
    /// The entity still has its components.
    Event<Entity&> EntityKilled;

    /// Whether a member may have run out of hit points since the latest pass began: one joined, or one lost its last.
    /// Those that the pass found have left by the next step, so without this it would find none.
    bool AnyDying() const { return anyDying; }

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    void HealthChanged(Health& health);

    bool anyDying = false;
};

/// Gives one hit point back to every healable entity that was left alone for a turn.
class HealableSystem : public System
{
public:
    explicit HealableSystem(TurnIndexFunction turnIndex) : turns(std::move(turnIndex)) {}

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;
    void WorldCleared() override;

private:
    void HealthOnDamaged(Health& health, bool byMerge);
    void ApplyHealing();

    TurnWatcher turns;
    std::unordered_set<const Entity*> damagedEntities;
};

} // namespace fizzmere::board
