/*
 * Counts each delay down and, once it is used up, runs the action and removes its entity. Members
 * that forbid simulation are tallied as they join and leave, so their flag must not change in
 * between.
 */
#include "board/rules/DelayedActionSystem.h"

#include "board/rules/components/DelayedAction.h"

namespace fizzmere::board {

void DelayedActionSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<DelayedAction>();
}

void DelayedActionSystem::EntityAdded(Entity& entity)
{
    if (!entity.Get<DelayedAction>().isSimulationAllowed)
        ++isSimulationDisabled;
}

void DelayedActionSystem::EntityRemoved(Entity& entity)
{
    if (!entity.Get<DelayedAction>().isSimulationAllowed)
        --isSimulationDisabled;
}

void DelayedActionSystem::Update(float dt)
{
    for (const Ref<Entity>& entity : entities)
    {
        auto& delayed = entity->Get<DelayedAction>();
        // A false condition only pauses the countdown; a delay that starts at 0 runs regardless.
        if (!delayed.condition || delayed.condition())
            delayed.delay -= dt;
        if (delayed.delay > 0)
            continue;
        if (delayed.action)
            delayed.action();
        entity->Remove();
    }
}

} // namespace fizzmere::board
