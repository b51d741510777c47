#include "board/ecs/System.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace fizzmere::board {

namespace {

/// Takes one entry out of a list and closes the gap, keeping the order of the rest. A handle is no more than its two
/// pointers, so the entries after it move down as plain words: a piece leaves a dozen long lists, and moving their
/// handles one by one was a good part of what a removal cost.
void EraseAt(EntityList& list, std::ptrdiff_t place)
{
    static_assert(sizeof(Ref<Entity>) == 2 * sizeof(void*));
    const Ref<Entity> leaving = std::move(list[place]);
    Ref<Entity>* const slot = list.data() + place;
    const std::size_t after = list.size() - static_cast<std::size_t>(place) - 1;
    std::memmove(static_cast<void*>(slot), static_cast<const void*>(slot + 1), after * sizeof(Ref<Entity>));
    // The last slot now repeats the entry before it, which owns the count: empty it without dropping one.
    ::new (static_cast<void*>(list.data() + list.size() - 1)) Ref<Entity>();
    list.pop_back();
}

} // namespace

const ComponentSet& System::ComponentTypes()
{
    if (!componentTypes)
    {
        ComponentList list;
        SetComponentTypes(list);
        componentTypes = list.GetTypes();
    }
    return *componentTypes;
}

void System::AddEntity(Entity& entity)
{
    entities.emplace_back(&entity);
    EntityAdded(entity);
}

void System::RemoveEntity(Entity& entity)
{
    // A system that was added after the entity never received it.
    const auto found = FindEntity(entities, entity);
    if (found == entities.end())
        return;
    const auto place = found - entities.begin();
    EntityRemoved(entity);
    // The hook may have changed the list; otherwise the entity is still where it was found.
    if (place < std::ssize(entities) && entities[place].Get() == &entity)
        EraseAt(entities, place);
    else
        std::erase(entities, &entity);
}

} // namespace fizzmere::board
