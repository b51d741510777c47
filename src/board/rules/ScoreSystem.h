#pragma once

#include "board/ecs/System.h"
#include "board/rules/Point.h"
#include "core/object/Event.h"

namespace fizzmere::board {

/// Reports points for every piece that damage destroys and every piece that a merge makes. It keeps no total.
class ScoreSystem : public System
{
public:
    /// With the piece's cell, the points, and whether the piece vanished into a merge.
    Event<Point, int, bool> PointsScored;

    /// When above 0, a piece made by a merge scores this in place of its own value. Every move resets it.
    int totalPointsThisTurn = 0;

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void WorldCleared() override { multiplier = 1; }

private:
    class MergerScoreSystem;

    void OnAttackActivated(Matchable& tapped);
    void OnDamaged(Health& health, bool byMerge);
    void OnPieceCreated(Entity& piece);
    void Report(const Entity& piece, int points, bool fromMerge) const;

    /// Holds from one move to the next, through all chain reactions.
    int multiplier = 1;
};

} // namespace fizzmere::board
