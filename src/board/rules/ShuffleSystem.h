#pragma once

#include "board/ecs/World.h"
#include "core/object/Event.h"

#include <optional>

namespace fizzmere::board {

class DelayedActionSystem;
class GravitySystem;
class RandomSystem;
class SpawnerSystem;

/// When the board rests with nothing to tap, deals the coloured pieces out again so that two of a colour touch.
class ShuffleSystem : public System
{
public:
    // With all the pieces that take part: before any of them moves, and when each has its new cell.
    Event<const EntityList&> ShuffleStarted;
    Event<const EntityList&> ShuffleComplete;

    /// True after a step in which a shuffle was needed and none could help.
    bool NoPossibleMatches() const { return noPossibleMatches; }
    bool AnyPossibleMatches() const;

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void Update(float dt) override;

private:
    using PowerPieces = EntityCollector<Matchable, Power, CellElement>;
    using CellPair = std::pair<Cell*, Cell*>;
    using PiecePair = std::pair<CellElement*, CellElement*>;

    bool IsBoardBusy();
    bool TryShuffle();
    std::optional<CellPair> FindTouchingCells() const;
    std::optional<PiecePair> FindPiecesOfOneColor() const;
    void Deal(PiecePair pair, CellPair pairCells);

    LazySystem<DelayedActionSystem> delayedActionSystem;
    Ref<GravitySystem> gravitySystem;
    Ref<SpawnerSystem> spawnerSystem;
    Ref<RandomSystem> random;
    Ref<PowerPieces> powers;
    bool noPossibleMatches = false;
};

} // namespace fizzmere::board
