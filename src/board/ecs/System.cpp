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
    if (std::ranges::find(entities, &entity, &Ref<Entity>::Get) == entities.end())
        return;
    EntityRemoved(entity);
    std::erase(entities, &entity);
}

} // namespace fizzmere::board
