#pragma once

#include "board/ecs/System.h"
#include "board/rules/Point.h"
#include "core/object/Event.h"

#include <functional>

namespace fizzmere::board {

/// Passes a tap on a cell to the clickable entities that stand there.
class ClickSystem : public System
{
public:
    /// Raised for every tap, whatever stands there, before anything is clicked.
    Event<Point> LocationClicked;

    /// When set, only the entities that it accepts are clicked.
    std::function<bool(Entity&)> predicate;

    /// When set, called after each entity that was clicked.
    std::function<void()> clicked;

    void Click(Point position);

    void SetComponentTypes(ComponentList& types) override;
};

/// Makes a clicked group attack, in the step after the click. That is what counts as a move.
class ClickableMatchAttackSystem : public System
{
public:
    /// With the piece that was tapped.
    Event<Matchable&> AttackActivated;

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;
    void WorldCleared() override { matched = nullptr; }

private:
    using MatchableAttackSystem = EntityCollector<Matchable, Attacker>;

    void Clicked(Clickable& clickable);

    Ref<MatchableAttackSystem> matchableAttackSystem;
    Ref<Matchable> matched;
};

} // namespace fizzmere::board
