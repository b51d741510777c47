#include "board/ecs/System.h"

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

void System::RemoveEntity(Entity& entity)
{
    // A system that was added after the entity never received it.
    const auto found = std::ranges::find(entities, &entity, &Ref<Entity>::Get);
    if (found == entities.end())
        return;
    const auto place = found - entities.begin();
    EntityRemoved(entity);
    // The hook may have changed the list; otherwise the search goes on from where the entity was found.
    const auto from =
        place < std::ssize(entities) && entities[place].Get() == &entity ? entities.begin() + place : entities.begin();
    entities.erase(std::remove(from, entities.end(), &entity), entities.end());
}

} // namespace fizzmere::board
