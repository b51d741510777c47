#pragma once

#include "board/ecs/System.h"
#include "engine/scene/Component.h"

namespace fizzmere::board {

/// A scene component that also acts as a system of a world. The hooks are those of System.
class EngineBehaviourSystem : public Component
{
public:
    /// Takes the next place in the world's update order. Initialize runs at once.
    void AddToWorld(World& world);

    /// Empty before AddToWorld.
    const EntityList& Entities() const;

protected:
    virtual void SetComponentTypes(ComponentList& types) = 0;
    virtual void Initialize(World&) {}
    virtual void EntityAdded(Entity&) {}
    virtual void EntityRemoved(Entity&) {}
    virtual void Step(float /*dt*/) {}
    virtual void WorldCleared() {}

    /// The world is being destroyed. Component::Destroy is another matter.
    virtual void SystemDestroyed() {}

private:
    class VisualLogicSystem;

    Ref<System> system;
};

} // namespace fizzmere::board
