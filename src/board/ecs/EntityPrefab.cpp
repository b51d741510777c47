/*
 * Parses a template's list of component names and JSON once, and gives entities copies of the
 * result. The cache runs parallel to the list, with null where a name is unknown, so an entry's
 * place leads back to its name. AddToEntity and FindCached fill the cache on first use, while
 * HasComponentName reads just the names.
 */
#include "board/ecs/EntityPrefab.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"

#include <algorithm>

namespace fizzmere::board {

void EntityPrefab::CreateCache()
{
    if (cachedComponents)
        return;
    cachedComponents.emplace();
    for (const ComponentInfo& info : components)
        cachedComponents->push_back(ComponentHelper::DeserializeComponentFromJson(info.name, info.json));
}

void EntityPrefab::AddToEntity(Entity& entity)
{
    CreateCache();
    for (std::size_t i = 0; const Ref<IComponent>& cached : *cachedComponents)
    {
        const std::string& name = At(components, i++).name;
        if (!cached)
            throw Error(ErrorKind::KeyNotFound, fmt::format("{}: there is no component \"{}\"", ToString(), name));
        // The entity gets a new component with the cached values, not the cached one itself, which
        // later entities are copied from.
        entity.AddComponent(cached->TypeIndex()).CloneInternal(*cached);
    }
}

bool EntityPrefab::HasComponentName(std::string_view name) const
{
    return std::ranges::find(components, name, &ComponentInfo::name) != components.end();
}

const IComponent* EntityPrefab::FindCached(int index)
{
    CreateCache();
    // Skips the nulls of unknown names; of a class listed twice, the first entry is found.
    const auto found = std::ranges::find_if(
        *cachedComponents, [index](const Ref<IComponent>& cached) { return cached && cached->TypeIndex() == index; });
    return found == cachedComponents->end() ? nullptr : found->Get();
}

void EntityPrefab::Describe(TypeBuilder<EntityPrefab>& type)
{
    // The copies that are drawn have no use for the rules.
    type.Name("Fizzmere.EntityPrefab").Base<Component>().Field("components", &EntityPrefab::components, Transient());
}

void EntityPrefabDatabase::CreateCache()
{
    // Parses every template ahead of time, so that a later AddToEntity finds the work done.
    for (const Prefab& entry : prefabs)
        entry.prefab->CreateCache();
}

EntityPrefab* EntityPrefabDatabase::FindPrefab(std::string_view id) const
{
    const auto found = std::ranges::find(prefabs, id, &Prefab::id);
    return found == prefabs.end() ? nullptr : found->prefab.Get();
}

} // namespace fizzmere::board
