/*
 * Turns hits into lost points, removes what has died, and heals what was spared for a turn. A hit
 * only schedules its damage for the time it lands; the handlers of the health's own events then
 * set anyDying or fill damagedEntities. The Update methods read those notes, so a step without
 * deaths or a turn's end does almost no work.
 */
#include "board/rules/HealthSystems.h"

#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Matchable.h"

namespace fizzmere::board {

void DamageHitSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Health, Hittable>();
}

void DamageHitSystem::OnHitted(Entity& entity, const Hittable::HitInfo& hit)
{
    // Containers and merging pieces take their damage from their own rules.
    const auto* matchable = entity.GetComponent<Matchable>();
    if (entity.Has<Container>() || (matchable && matchable->isMerging))
        return;

    // The entity can leave the world or lose its Health between the hit and its landing, so both
    // are asked when the action runs, not here.
    DelayedAction::Schedule(GetWorld(), hit.time, [victim = Ref(&entity)] {
        if (!victim->IsRemoved() && victim->Has<Health>())
            victim->Get<Health>().DoDamage(1, false);
    });
}

void KillSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Health>();
}

void KillSystem::EntityAdded(Entity& entity)
{
    entity.Get<Health>().HealthChanged.Subscribe(this, &KillSystem::HealthChanged);
    // One that joins with no points left raises no change that this system could hear, so the next
    // pass has to look for itself.
    anyDying = true;
}

void KillSystem::EntityRemoved(Entity& entity)
{
    entity.Get<Health>().HealthChanged.Unsubscribe(this, &KillSystem::HealthChanged);
}

void KillSystem::HealthChanged(Health& health)
{
    anyDying |= health.IsDead();
}

// The flag is cleared before the loop. If a kill's handler takes the last point of a member
// already passed, HealthChanged sets it again and the next pass finds that member.
void KillSystem::Update(float)
{
    // What the handlers of a kill do to the members still to come, the same pass sees.
    if (!std::exchange(anyDying, false))
        return;
    for (const Ref<Entity>& entity : entities)
    {
        if (!entity->Get<Health>().IsDead())
            continue;
        entity->Remove();
        EntityKilled.Raise(*entity);
    }
}

void HealableSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Health, Healable>();
}

void HealableSystem::EntityAdded(Entity& entity)
{
    auto& health = entity.Get<Health>();
    health.Damaged.Subscribe(this, &HealableSystem::HealthOnDamaged);
    // The points at joining are the ceiling. One that joins with 3 and drops to 1 is back at 2
    // after one quiet turn, at 3 after two, and stays there.
    entity.Get<Healable>().maxHealth = health.Hitpoints();
}

void HealableSystem::EntityRemoved(Entity& entity)
{
    entity.Get<Health>().Damaged.Unsubscribe(this, &HealableSystem::HealthOnDamaged);
    // The set holds bare pointers, so a leaving entity must be taken out: a later one at the same
    // address would pass for damaged.
    damagedEntities.erase(&entity);
}

void HealableSystem::Update(float)
{
    if (turns.DidTurnEnd(GetWorld()))
        ApplyHealing();
}

void HealableSystem::WorldCleared()
{
    damagedEntities.clear();
    turns.Forget();
}

void HealableSystem::HealthOnDamaged(Health& health, bool)
{
    damagedEntities.insert(&health.GetEntity());
}

void HealableSystem::ApplyHealing()
{
    for (const Ref<Entity>& entity : entities)
    {
        auto& health = entity->Get<Health>();
        const bool isHurt = !health.IsDead() && health.Hitpoints() < entity->Get<Healable>().maxHealth;
        if (isHurt && !damagedEntities.contains(entity.Get()))
            health.SetHitpoints(health.Hitpoints() + 1);
    }
    // Cleared only after the loop, so damage blocks healing at the end of its own turn and not of
    // the next.
    damagedEntities.clear();
}

} // namespace fizzmere::board
