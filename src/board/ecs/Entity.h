#pragma once

#include "board/ecs/LogicComponent.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

// The board's entities: the pieces, cells and goals that the rules act on.

namespace fizzmere::board {

class World;

/// One bit for each component class.
using ComponentSet = std::bitset<ComponentHelper::NumberOfComponents>;

/// A set of components, at most one of each class.
///
/// A component can be read as soon as it is added, but systems hear of additions, removals and switches only when the
/// world next runs its queue. A removed entity stays valid for those who hold it; its slots are then empty.
class Entity : public Object
{
public:
    /// An entity of no world can only hold values: everything that queues work throws.
    explicit Entity(Weak<World> world = nullptr);

    World& GetWorld() const { return *world; }
    bool IsRemoved() const { return isRemoved; }

    /// Counts the changes to where the entity stands and is drawn: its cell, its drawn position, and any component put
    /// into or taken from its slots. An entity that was at rest is still at rest while the count holds.
    unsigned PlaceRevision() const { return placeRevision; }
    void PlaceChanged() { ++placeRevision; }

    /// Counts, on this thread, the changes to what stands where on any board: components put into or taken from
    /// slots or given other values, and whatever the rules note besides. A rule that finds the count as it left it
    /// knows that nothing that it looks at has changed since.
    static unsigned StandingChanges() { return standingChanges; }
    static void NoteStandingChange() { ++standingChanges; }

    /// The component, enabled or not, or null. Keep it past the current step only in a Ref or a Weak.
    template <class T>
    T* GetComponent() const
    {
        return static_cast<T*>(components[ComponentHelper::Id<T>].Get());
    }
    IComponent* GetComponent(int index) const;

    /// A component that the entity must have. Throws when it has none.
    template <class T>
    T& Get() const
    {
        T* component = GetComponent<T>();
        if (!component)
            ThrowEmptyReference(DiagnosticName<T>());
        return *component;
    }

    template <class T>
    bool Has() const
    {
        return static_cast<bool>(components[ComponentHelper::Id<T>]);
    }

    template <class T>
    bool IsComponentEnabled() const
    {
        return enabledComponents[ComponentHelper::Id<T>];
    }

    /// Replaces a component of the same class without telling the systems.
    template <class T>
    T& AddComponent()
    {
        return static_cast<T&>(AddComponent(New<T>()));
    }
    IComponent& AddComponent(int index);
    IComponent& AddComponent(Ref<IComponent> component);

    template <class T>
    void RemoveComponent()
    {
        RemoveComponent(ComponentHelper::Id<T>);
    }
    void RemoveComponent(int index);

    template <class T>
    void SetComponentEnabled(bool enabled)
    {
        SetComponentEnabled(ComponentHelper::Id<T>, enabled);
    }
    void SetComponentEnabled(int index, bool enabled);

    void Remove();

    /// Fills or empties a slot behind the systems' backs: only for entities that no stepped world sees.
    void SetComponent(Ref<IComponent> component, int index);
    /// Empties a slot behind the systems' backs, and hands over what it held.
    Ref<IComponent> TakeComponent(int index);

    /// Copies the source's values into the own component of its class, if there is one.
    void CloneComponent(const IComponent& source);

    /// Copies the values of every component that both entities have.
    void Clone(const Entity& source);

    /// Changes values of the components that the entity has; it never adds any.
    void DeserializeComponentsFromJson(std::string_view json);
    std::string ToJson(ComponentSet leftOut = {}) const;

private:
    friend class World;

    /// The slot of a component that is about to be put in or taken out, its former one told whose it was.
    Ref<IComponent>& OpenSlot(int index);

    Weak<World> world;
    unsigned placeRevision = 0;
    /// Counts the components put into or taken from the slots, for the world to see whether a hook changed them.
    unsigned slotChanges = 0;
    std::array<Ref<IComponent>, ComponentHelper::NumberOfComponents> components;
    ComponentSet enabledComponents;
    bool isRemoved = false;

    static inline thread_local unsigned standingChanges = 0;
};

using EntityList = std::vector<Ref<Entity>>;

/// The entity's place in the list, or the end. Searches from both ends at once: entities mostly leave soon after they
/// came, or all of them in the order in which they came.
inline EntityList::iterator FindEntity(EntityList& list, const Entity& entity)
{
    for (auto front = list.begin(), back = list.end(); front < back; ++front)
    {
        if (front->Get() == &entity)
            return front;
        if ((--back)->Get() == &entity)
            return back;
    }
    return list.end();
}

/// The same, outward from a guess of how many entries follow the entity. A piece joins its systems all at once, so in
/// the next list that it leaves about as many have joined after it as in the last one.
inline EntityList::iterator FindEntity(EntityList& list, const Entity& entity, std::size_t laterOnes)
{
    const auto size = std::ssize(list);
    if (size == 0)
        return list.end();
    const std::ptrdiff_t guess = size - 1 - std::min(static_cast<std::ptrdiff_t>(laterOnes), size - 1);
    const auto isAt = [&](std::ptrdiff_t place) { return list[static_cast<std::size_t>(place)].Get() == &entity; };
    if (isAt(guess))
        return list.begin() + guess;
    // Both ways while both are in the list, then on along the side that is left.
    const std::ptrdiff_t bothWays = std::min(guess, size - 1 - guess);
    for (std::ptrdiff_t step = 1; step <= bothWays; ++step)
    {
        if (isAt(guess + step))
            return list.begin() + (guess + step);
        if (isAt(guess - step))
            return list.begin() + (guess - step);
    }
    for (std::ptrdiff_t place = guess + bothWays + 1; place < size; ++place)
        if (isAt(place))
            return list.begin() + place;
    for (std::ptrdiff_t place = guess - bothWays - 1; place >= 0; --place)
        if (isAt(place))
            return list.begin() + place;
    return list.end();
}

} // namespace fizzmere::board
