/*
 * Turns a tap on a position into clicks on the entities there, and a click on a piece in a
 * suitable group into an attack by the whole group. ClickableMatchAttackSystem listens to the
 * Clicked event of its pieces and at first only notes the piece in `matched`. Its next Update
 * takes that piece and makes the members of its group attack.
 */
#include "board/rules/ClickSystem.h"

#include "board/ecs/World.h"
#include "board/rules/components/Attacker.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Matchable.h"

#include <algorithm>

namespace fizzmere::board {

void ClickSystem::Click(Point position)
{
    LocationClicked.Raise(position);
    for (const Ref<Entity>& entity : entities)
    {
        if (entity->IsRemoved() || entity->Get<BoardPosition>().position != position)
            continue;

        // Both callbacks are copied, because they may replace themselves.
        if (const auto accepts = predicate; accepts && !accepts(*entity))
            continue;
        entity->Get<Clickable>().Click();
        if (const auto notify = clicked)
            notify();
    }
}

void ClickSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, Clickable>();
}

void ClickableMatchAttackSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Clickable, Matchable, Attacker>();
}

void ClickableMatchAttackSystem::Initialize(World& world)
{
    matchableAttackSystem = world.CreateSystem<MatchableAttackSystem>();
}

void ClickableMatchAttackSystem::EntityAdded(Entity& entity)
{
    entity.Get<Clickable>().Clicked.Subscribe(this, &ClickableMatchAttackSystem::Clicked);
}

void ClickableMatchAttackSystem::EntityRemoved(Entity& entity)
{
    entity.Get<Clickable>().Clicked.Unsubscribe(this, &ClickableMatchAttackSystem::Clicked);
}

void ClickableMatchAttackSystem::Clicked(Clickable& clickable)
{
    const Entity& piece = clickable.GetEntity();
    auto& matchable = piece.Get<Matchable>();

    // The group's own size will not do: the level may cap it.
    const auto count = std::ranges::count(entities, matchable.MatchGroup(), [](const Ref<Entity>& member) {
        return member->Get<Matchable>().MatchGroup();
    });
    // A maximum of 0 means no upper limit. With a minimum of 3 and a maximum of 4, groups of 3 and
    // 4 attack, while 2 and 5 do not.
    const bool isRightSize = count >= matchable.minToTriggerAttack &&
                             (matchable.maxToTriggerAttack == 0 || count <= matchable.maxToTriggerAttack);
    const bool isCombination = piece.Has<Power>() && matchable.GroupSize() > 1;
    // A later click that qualifies replaces an earlier one, so at most one group attacks in a
    // step; a click that does not qualify leaves the earlier one in place.
    if (isRightSize || isCombination)
        matched = &matchable;
}

void ClickableMatchAttackSystem::Update(float)
{
    // Cleared before the attack starts, so that a click accepted meanwhile waits for the next step
    // instead of being wiped out.
    const Ref<Matchable> tapped = std::exchange(matched, nullptr);
    if (!tapped)
        return;

    // This collection does not ask for Clickable, so group members that cannot be tapped attack as
    // well.
    for (const Ref<Entity>& member : matchableAttackSystem->Entities())
    {
        if (member->Get<Matchable>().MatchGroup() != tapped->MatchGroup())
            continue;
        auto& attacker = member->Get<Attacker>();
        if (member->Has<Power>() && tapped->GroupSize() > 1)
            attacker.powerAttackDisabled = true;
        attacker.Attack(0, false);
    }
    AttackActivated.Raise(*tapped);
}

} // namespace fizzmere::board
