#include "board/ecs/System.h"

#include "board/ecs/EntityListErase.h"

#include <algorithm>

namespace fizzmere::board {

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

void System::RemoveEntity(Entity& entity, std::optional<std::size_t>& laterOnes)
{
    // A system that was added after the entity never received it.
    const auto found = laterOnes ? FindEntity(entities, entity, *laterOnes) : FindEntity(entities, entity);
    if (found == entities.end())
        return;
    const auto place = found - entities.begin();
    laterOnes = static_cast<std::size_t>(std::ssize(entities) - 1 - place);
    EntityRemoved(entity);
    // The hook may have changed the list; otherwise the entity is still where it was found.
    if (place < std::ssize(entities) && entities[place].Get() == &entity)
        EraseEntityAt(entities, place);
    else
        std::erase(entities, &entity);
}

} // namespace fizzmere::board
