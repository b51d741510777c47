#pragma once

#include "board/ecs/World.h"
#include "board/rules/components/Cell.h"

namespace fizzmere::board {

class DelayedActionSystem;

/// Moves every falling element one cell a step. Elements are tried in joining order, not from the bottom up; one that
/// rests is tried again only once its cell or the one that holds it up has changed.
///
/// After a pass in which nothing fell, no element is tried again until something on the board has changed: a pass
/// would find each where it is, as the one before did.
class GravitySystem : public System
{
public:
    /// Also true while a delayed action holds the board.
    bool AnyFalling() const { return anyFalling; }

    /// Whether the element moved. Notes where it rests in its Gravity.
    static bool ApplyGravity(Entity& entity);

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    static bool Fall(Entity& entity, CellElement& element, Gravity& gravity);

    LazySystem<DelayedActionSystem> delayedActionSystem;
    bool anyFalling = false;

    /// Set by a pass in which nothing fell, with the standing changes then; cleared when an element comes or goes.
    bool isAtRest = false;
    unsigned changesAtRest = 0;
};

/// Keeps each element's position equal to its cell's. An element is aligned as it joins, and then only after its cell
/// changes: a still one costs nothing.
class CellElementAlignerSystem : public System, CellWatcher
{
public:
    ~CellElementAlignerSystem() override;

    static void AlignObject(Entity& entity);

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    void ElementMoved(CellElement& element) override;

    /// The members whose cell changed since the latest pass.
    EntityList moved;
};

/// Frees the cells of an element that leaves the world.
class CellElementResetCellSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void EntityRemoved(Entity& entity) override;
};

} // namespace fizzmere::board
