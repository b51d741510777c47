#pragma once

#include "board/ecs/System.h"

namespace fizzmere::board {

/// Counts delayed actions down and runs them, in the order in which they were made.
class DelayedActionSystem : public System
{
public:
    /// False while a delayed action holds gravity and the spawners.
    bool IsSimulationAllowed() const { return isSimulationDisabled == 0; }
    bool AnyPending() const { return !entities.empty(); }

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    /// The members that hold gravity and the spawners.
    int isSimulationDisabled = 0;
};

} // namespace fizzmere::board
