/*
 * Puts each countdown on a new entity of its own and fills it through Start. Schedule lets the
 * simulation go on and can take a condition; HoldBoard stops it and has none. Here the action is
 * only stored, not run.
 */
#include "board/rules/components/DelayedAction.h"

#include "board/ecs/World.h"

namespace fizzmere::board {

void DelayedAction::Schedule(World& world, float delay, std::function<void()> action, std::function<bool()> condition)
{
    world.CreateEntity()->AddComponent<DelayedAction>().Start(delay, std::move(action), true, std::move(condition));
}

void DelayedAction::HoldBoard(World& world, float delay, std::function<void()> action)
{
    world.CreateEntity()->AddComponent<DelayedAction>().Start(delay, std::move(action), false, nullptr);
}

void DelayedAction::Start(float delay, std::function<void()> action, bool isSimulationAllowed,
                          std::function<bool()> condition)
{
    this->delay = delay;
    this->action = std::move(action);
    this->isSimulationAllowed = isSimulationAllowed;
    this->condition = std::move(condition);
}

} // namespace fizzmere::board
