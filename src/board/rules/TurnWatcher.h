#pragma once

#include "board/ecs/World.h"

#include <functional>

namespace fizzmere::board {

class DelayedActionSystem;
class GravitySystem;

/// Counts the taps that set off an attack.
using TurnIndexFunction = std::function<int()>;

/// Tells a rule that acts once a turn when its moment has come.
class TurnWatcher
{
public:
    explicit TurnWatcher(TurnIndexFunction turnIndex) : turnIndex(std::move(turnIndex)) {}

    /// True once for each turn: in the first step after it in which nothing falls and nothing is pending.
    bool DidTurnEnd(const World& world);

    /// Lets a turn go that was still under way, so that a new attempt waits for a turn of its own.
    void Forget() { lastTurnIndex = turnIndex(); }

private:
    TurnIndexFunction turnIndex;
    LazySystem<GravitySystem> gravitySystem;
    LazySystem<DelayedActionSystem> delayedActionSystem;
    int lastTurnIndex = 0;
};

} // namespace fizzmere::board
