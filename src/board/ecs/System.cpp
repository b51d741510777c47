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
    // A system that was added after the entity never received it. Those that leave are mostly those that joined
    // last, so the search starts at the end.
    const auto found = std::ranges::find(entities.rbegin(), entities.rend(), &entity, &Ref<Entity>::Get);
    if (found == entities.rend())
        return;
    const auto place = entities.rend() - found - 1;
    EntityRemoved(entity);
    // The hook may have changed the list; otherwise the entity is still where it was found.
    if (place < std::ssize(entities) && entities[place].Get() == &entity)
        entities.erase(entities.begin() + place);
    else
        std::erase(entities, &entity);
}

} // namespace fizzmere::board
