#pragma once

#include "board/ecs/System.h"
#include "board/rules/Point.h"

#include <span>

namespace fizzmere::board {

/// Links every cell to the cells beside it, and to those that pieces fall from and into.
class CellNeighborSystem : public System
{
public:
    /// Rebuilds all links among these cell entities.
    static void RefreshNeighbors(std::span<const Ref<Entity>> cells);

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity&) override { isDirty = true; }
    void EntityRemoved(Entity&) override { isDirty = true; }
    void Update(float dt) override;

private:
    bool isDirty = false;
};

} // namespace fizzmere::board
