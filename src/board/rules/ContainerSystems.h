#pragma once

#include "board/rules/HitSystem.h"

// The rules of containers, pieces that hold other pieces and lose them as they are hit.

namespace fizzmere::board {

/// Gives a new container as many hit points as it holds pieces.
class ContainerHealthSystem : public System
{
public:
    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;
    void Update(float dt) override;

private:
    EntityList dirtyEntities;
};

/// Passes each hit on a container to one held piece; the two lose a hit point together.
class ContainerDamageSystem : public HitSystem
{
public:
    void SetComponentTypes(ComponentList& types) override;

private:
    void OnHitted(Entity& entity, const Hittable::HitInfo& hit) override;
};

} // namespace fizzmere::board
