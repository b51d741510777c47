#pragma once

#include "board/ecs/System.h"

namespace fizzmere::board {

/// Locks the pieces under a cage, gives the cage their colour, and frees them when it is gone.
class CageSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    std::vector<Ref<CellElement>> cellsAdded;
    std::vector<Ref<Cell>> cellsRemoved;
};

} // namespace fizzmere::board
