#pragma once

#include "board/ecs/LogicComponent.h"

#include <functional>

namespace fizzmere::board {

class World;

/// A countdown on an entity of its own. The board is not at rest while there is one.
class DelayedAction : public LogicComponent<DelayedAction>
{
public:
    /// Seconds left. Counting starts in the step after the one that made the entity.
    float delay = 0;
    std::function<void()> action;

    /// When false, gravity and the spawners wait. It must not change once the entity has joined its system.
    bool isSimulationAllowed = false;

    /// The countdown advances only in steps in which this holds, if it is set.
    std::function<bool()> condition;

    /// Runs the action later, while the board goes on moving.
    static void Schedule(World& world, float delay, std::function<void()> action,
                         std::function<bool()> condition = nullptr);

    /// Holds gravity and the spawners for a while, then runs the action, if any.
    static void HoldBoard(World& world, float delay, std::function<void()> action = nullptr);

    void Start(float delay, std::function<void()> action, bool isSimulationAllowed, std::function<bool()> condition);
};

} // namespace fizzmere::board
