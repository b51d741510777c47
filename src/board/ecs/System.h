#pragma once

#include "board/ecs/Entity.h"

#include <optional>

// The base of the board's rules, each over the entities that hold the components it requires.

namespace fizzmere::board {

/// The component classes that a system requires.
class ComponentList
{
public:
    template <class... Types>
    ComponentList& Add()
    {
        (types.set(ComponentHelper::Id<Types>), ...);
        return *this;
    }

    const ComponentSet& GetTypes() const { return types; }

private:
    ComponentSet types;
};

/// One rule of a world, over the entities on which all its required components are enabled.
/// Its list never changes while systems update, so it may hold entities that report IsRemoved.
class System : public Object
{
public:
    World& GetWorld() const { return *world; }

    /// In joining order.
    const EntityList& Entities() const { return entities; }

    const ComponentSet& ComponentTypes();
    bool HasComponentType(int index) { return ComponentTypes().test(index); }

    /// Asked once. A system that requires nothing gets no entities.
    virtual void SetComponentTypes(ComponentList& types) = 0;

    /// Runs before the system takes its place, so the systems that it creates here update before it.
    virtual void Initialize(World&) {}
    virtual void EntityAdded(Entity&) {}

    /// The entity is still in the list and still has the required components.
    virtual void EntityRemoved(Entity&) {}
    virtual void Update(float /*dt*/) {}
    virtual void WorldCleared() {}
    virtual void Destroy() {}

protected:
    /// A system may reorder its own list, but not add to it or take from it.
    EntityList entities;

private:
    friend class World;

    void AddEntity(Entity& entity);

    /// `laterOnes` is how many joined after the entity in the list that it left before, if any; it is set to this
    /// list's count.
    void RemoveEntity(Entity& entity, std::optional<std::size_t>& laterOnes);

    Weak<World> world;
    std::optional<ComponentSet> componentTypes;
    /// False for a system whose Update is System's own, which the world then does not call.
    bool updates = true;
};

/// A system that only keeps the list of the entities with the given components, for another system to read.
template <class... Types>
class EntityCollector : public System
{
public:
    void SetComponentTypes(ComponentList& types) override { types.Add<Types...>(); }
};

} // namespace fizzmere::board
