/*
 * Sets a container's hit points from what it holds and spends them together with those of the held
 * pieces. ContainerHealthSystem counts the contained elements once, in the first Update after the
 * container joins. From then on ContainerDamageSystem picks one held piece for each hit and
 * schedules the damage to both. The piece is picked at once but damaged later, so `container.hits`
 * remembers which ones are taken.
 */
#include "board/rules/ContainerSystems.h"

#include "board/rules/components/Blockers.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

bool TakesHit(const Entity& piece, const Container& container, const Hittable::HitInfo& hit)
{
    if (&piece == &container.GetEntity() || !HasPieceId(piece, container.containedType.id))
        return false;
    if (!piece.Has<Health>() || piece.Get<Health>().IsDead())
        return false;
    // A piece picked earlier may still look healthy because its damage is pending. Leaving it out
    // makes two quick hits take two different pieces.
    if (std::ranges::count(container.hits, &piece, &Ref<Entity>::Get) > 0)
        return false;
    // Colour matters only for a neighbour hit with a known attacker.
    return hit.hitType != HitType::Neighbor || !hit.attacker || !HaveDifferentColors(*hit.attacker, piece);
}

} // namespace

void ContainerHealthSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Health, Container, CellElement>();
}

void ContainerHealthSystem::EntityAdded(Entity& entity)
{
    dirtyEntities.emplace_back(&entity);
}

void ContainerHealthSystem::EntityRemoved(Entity& entity)
{
    std::erase(dirtyEntities, &entity);
}

void ContainerHealthSystem::Update(float)
{
    for (const Ref<Entity>& container : dirtyEntities)
    {
        // Three held pieces give 3 points, and none still gives 1. A container without a cell
        // keeps the points it has.
        if (const Cell* cell = container->Get<CellElement>().GetCell())
            container->Get<Health>().SetHitpoints(std::max(1, cell->CountElementsWithLayer(CellLayer::Contained)));
    }
    dirtyEntities.clear();
}

void ContainerDamageSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement, Container, Hittable>();
}

void ContainerDamageSystem::OnHitted(Entity& entity, const Hittable::HitInfo& hit)
{
    const Cell* cell = entity.Get<CellElement>().GetCell();
    if (!cell)
        return;
    auto& container = entity.Get<Container>();
    const auto held = std::ranges::find_if(cell->Elements(), [&](const Ref<CellElement>& element) {
        return TakesHit(element->GetEntity(), container, hit);
    });
    if (held == cell->Elements().end())
        return;

    const Ref<Entity> piece = container.hits.emplace_back(&(*held)->GetEntity());
    // The hit's time serves as the delay. Health is looked up when the action runs, as either
    // entity may lack it.
    DelayedAction::Schedule(GetWorld(), hit.time, [piece, holder = Ref(&entity)] {
        for (const Ref<Entity>& victim : {piece, holder})
        {
            if (auto* health = victim->GetComponent<Health>())
                health->DoDamage(1, false);
        }
    });
}

} // namespace fizzmere::board
