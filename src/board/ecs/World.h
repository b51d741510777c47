#pragma once

#include "board/ecs/System.h"

#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The board's world, which owns its entities and rules and steps them.

namespace fizzmere::board {

/// The components that an entity held when it left its world, by slot.
using LeftComponents = std::array<Ref<IComponent>, ComponentHelper::NumberOfComponents>;

/// Keeps what it can use again of the entities that leave a world.
class EntityRecycler
{
public:
    /// The entity has left every system and its slots are empty. The recycler may take components that no one else
    /// holds; the others go when the call returns.
    virtual void EntityLeft(Entity& entity, LeftComponents& components) = 0;

    /// Every entity has gone: nothing kept may outlive them.
    virtual void WorldCleared() = 0;

protected:
    ~EntityRecycler() = default;
};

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
        AddSystem(system, !KeepsEmptyUpdate<T>);
        return system;
    }

    /// Entities that are already in the world are not offered to the system.
    void AddSystem(const Ref<System>& system) { AddSystem(system, true); }

    /// The first system that is a T, or null.
    template <class T>
    Ref<T> GetSystem() const
    {
        // Systems ask for each other every step, and a search casts each system in turn; the answer holds until the
        // list of systems changes.
        const std::type_info* type = &typeid(T);
        for (const FoundSystem& found : foundSystems)
            if (found.type == type)
                return static_cast<T*>(found.system);
        T* first = nullptr;
        for (const Ref<System>& system : systems)
            if (Ref<T> found = As<T>(system))
            {
                first = found.Get();
                break;
            }
        foundSystems.push_back({type, first});
        return first;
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

    /// One at a time, or null. It must take itself off before it goes.
    void SetRecycler(EntityRecycler* value) { recycler = value; }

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

    /// A system that needs a component slot, with all the slots that it needs, one bit each.
    struct Needing
    {
        System* system = nullptr;
        std::uint64_t required = 0;
    };

    /// For an action, the index is its place among the scheduled ones, which wait beside the queue: most changes
    /// are an entity's and carry no function.
    ///
    /// A new piece queues a dozen changes in a row, and only the first of a row keeps the entity alive: the ones that
    /// follow it run while it still does.
    struct QueuedChange
    {
        Change change;
        int index = 0;
        Entity* target = nullptr;
        /// Empty when the change before is the same entity's.
        Ref<Entity> entity;
    };

    /// Half the systems only keep lists or hear of changes, and a step need not call their empty Update.
    template <class T>
    static constexpr bool KeepsEmptyUpdate =
        requires { requires std::is_same_v<decltype(&T::Update), void (System::*)(float)>; };

    void AddSystem(const Ref<System>& system, bool updates);
    void Queue(Change change, Entity& entity, int index = 0);
    bool IsEnablingQueued(int index) const;
    void RunQueue();
    void Apply(Change change, int index, Entity* target);
    void Enable(Entity& entity, int index);

    /// `laterOnes` carries the entity's place from list to list while it leaves them, for the next search.
    void Disable(Entity& entity, int index, std::optional<std::size_t>& laterOnes);
    /// The same, over the given systems of those that need the slot.
    void Disable(Entity& entity, int index, const std::vector<Needing>& needing, std::optional<std::size_t>& laterOnes);
    void RemoveComponent(Entity& entity, int index, std::optional<std::size_t>& laterOnes);
    void RemoveEntity(Entity& entity);
    /// The slots that hold a component or are enabled, one bit each.
    static std::uint64_t SlotsInUse(const Entity& entity);
    void MoveToEnd(const Ref<System>& system);

    template <class Visit>
    void ForEachSystem(Visit visit);
    void IndexSystem(System& system);
    void IndexSystems();

    EntityList entities;
    std::vector<Ref<System>> systems;
    /// Those of the systems that have an Update of their own, in update order.
    std::vector<System*> updating;
    /// For each component slot, the systems that need it, in update order: those that an enabled or disabled
    /// component of that slot may let in or out.
    std::array<std::vector<Needing>, ComponentHelper::NumberOfComponents> systemsNeeding;
    /// The same, each system only under the first slot that it needs. An entity that leaves the world empties its
    /// slots in order, and leaves each system when the first slot that the system needs is emptied.
    std::array<std::vector<Needing>, ComponentHelper::NumberOfComponents> systemsFirstNeeding;

    /// What GetSystem answered for each class that it was asked for, null included.
    struct FoundSystem
    {
        const std::type_info* type = nullptr;
        void* system = nullptr;
    };
    mutable std::vector<FoundSystem> foundSystems;
    std::vector<QueuedChange> actions;
    std::size_t nextAction = 0;
    std::vector<std::function<void()>> scheduled;
    EntityRecycler* recycler = nullptr;
    /// Set while Clear removes every entity, which leaves nothing to recycle for.
    bool isClearing = false;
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
