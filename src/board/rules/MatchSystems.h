#pragma once

#include "board/ecs/World.h"
#include "board/rules/components/Cell.h"

#include <vector>

namespace fizzmere::board {

class GravitySystem;

/// Splits its pieces into groups that touch, and writes the result into their Matchable.
class MatchGroupSystem : public System, CellWatcher
{
public:
    ~MatchGroupSystem() override;

    void MakeDirty() { isDirty = true; }

    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;

protected:
    /// Whether this system decides the piece's group.
    virtual bool Groups(const Entity& piece) const = 0;
    virtual bool BelongTogether(const Entity& piece, const Entity& neighbor) const = 0;

    /// Does nothing unless pieces came, went or moved. A cap below 1 is none.
    void Regroup(int firstGroup, int sizeCap);

private:
    void ElementMoved(CellElement&) override { MakeDirty(); }

    /// Gives the number to all that is connected to the piece and has none yet; returns how many those were.
    int Flood(Entity& start, int group);

    /// False when the piece has been reached before in this regrouping.
    bool Visit(Entity& piece);
    bool IsReached(const Entity& piece) const;

    /// Counts the regroupings, which mark the pieces that they reach.
    unsigned regrouping = 0;
    // Kept from one regrouping to the next, so that a regrouping allocates nothing.
    std::vector<Entity*> open;
    std::vector<int> counts;
    bool isDirty = false;
};

/// Groups plain pieces by colour. While anything falls, the groups stay as they were.
class ColorableMatchSystem : public MatchGroupSystem
{
public:
    /// Caps the size that groups report, and so what they merge into. 0 for no cap.
    void SetMaxGroupSize(int value) { maxGroupSize = value; }
    int MaxGroupSize() const { return maxGroupSize; }

    void SetComponentTypes(ComponentList& types) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    bool Groups(const Entity& piece) const override;
    bool BelongTogether(const Entity& piece, const Entity& neighbor) const override;

    LazySystem<GravitySystem> gravitySystem;
    int maxGroupSize = 0;
};

/// Groups power pieces of any kind and colour, also while they fall.
class PowerMatchSystem : public MatchGroupSystem
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void Update(float dt) override;

private:
    bool Groups(const Entity& piece) const override;
    bool BelongTogether(const Entity& piece, const Entity& neighbor) const override;
};

} // namespace fizzmere::board
