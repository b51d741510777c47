#pragma once

#include "board/ecs/System.h"

#include <functional>
#include <vector>

namespace fizzmere::board {

/// Owns entities, the systems that act on them, and the queue of changes that the systems have yet to hear of.
class World : public Object
{
public:
    /// In creation order. It grows at once; removed entities leave when the queue runs. Callers may reorder it.
    EntityList& Entities() { return entities; }
    const EntityList& Entities() const { return entities; }

    /// In update order.
    const std::vector<Ref<System>>& Systems() const { return systems; }

    Ref<Entity> CreateEntity();

    template <class T, class... Args>
    Ref<T> CreateSystem(Args&&... args)
    {
        Ref<T> system = New<T>(std::forward<Args>(args)...);
        AddSystem(system);
        return system;
    }

    /// Entities that are already in the world are not offered to the system.
    void AddSystem(const Ref<System>& system);

    /// The first system that is a T, or null.
    template <class T>
    Ref<T> GetSystem() const
    {
        for (const Ref<System>& system : systems)
        {
            if (Ref<T> found = As<T>(system))
                return found;
        }
        return nullptr;
    }

    template <class T>
    void MoveSystemToEnd()
    {
        MoveToEnd(GetSystem<T>());
    }

    /// Whether a component of this class has been added or enabled that its systems have yet to receive.
    template <class T>
    bool IsJoining() const
    {
        return IsEnablingQueued(ComponentHelper::Id<T>);
    }

    void ScheduleAction(std::function<void()> action);

    /// Runs the queue, then updates every system. What the systems queue waits for the next call.
    void Update(float dt);

    /// Removes all entities and keeps the systems.
    void Clear();
    void Destroy();

private:
    friend class Entity;

    enum class Change
    {
        Enable,
        Disable,
        RemoveComponent,
        RemoveEntity,
        Action,
    };

    struct QueuedChange
    {
        Change change;
        Ref<Entity> entity;
        int index = 0;
        std::function<void()> action;
    };

    void Queue(Change change, Entity& entity, int index = 0);
    bool IsEnablingQueued(int index) const;
    void RunQueue();
    void Apply(const QueuedChange& queued);
    void Enable(Entity& entity, int index);
    void Disable(Entity& entity, int index);
    void RemoveComponent(Entity& entity, int index);
    void MoveToEnd(const Ref<System>& system);

    template <class Visit>
    void ForEachSystem(Visit visit);

    EntityList entities;
    std::vector<Ref<System>> systems;
    std::vector<QueuedChange> actions;
    std::size_t nextAction = 0;
};

/// Finds a system on first use, for a system that is created before the one it reads.
template <class T>
class LazySystem
{
public:
    /// Null while the world has no such system.
    T* In(const World& world)
    {
        if (!system)
            system = world.GetSystem<T>();
        return system.Get();
    }

private:
    Weak<T> system;
};

} // namespace fizzmere::board
