#pragma once

#include "board/ecs/Entity.h"
#include "core/types/TypeOf.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::board {

/// The rules of one kind of piece: the components that its entities get, with their values.
/// It sits on the root of the template that also holds the piece's look.
class EntityPrefab : public Component
{
public:
    struct ComponentInfo
    {
        std::string name;

        /// One JSON object, or empty for the class defaults.
        std::string json;
    };

    std::vector<ComponentInfo> components;

    /// Parses the components, once. Later changes to them have no effect.
    void CreateCache();

    /// Adds a copy of every component. Throws when one has a name that no class has.
    void AddToEntity(Entity& entity);

    /// The template's own instances, in the order of the components; null for a name that no class has.
    const std::vector<Ref<IComponent>>& CachedComponents()
    {
        CreateCache();
        return *cachedComponents;
    }

    /// Adds just one, if the template has it.
    template <class T>
    void AddComponentToEntity(Entity& entity)
    {
        if (const T* component = GetLogicComponent<T>())
            entity.AddComponent<T>().Clone(*component);
    }

    bool HasComponentName(std::string_view name) const;

    template <class T>
    bool HasComponent() const
    {
        return HasComponentName(ComponentHelper::GetTypeName(ComponentHelper::Id<T>));
    }

    /// The template's own instance, which belongs to no entity, or null.
    template <class T>
    const T* GetLogicComponent()
    {
        return static_cast<const T*>(FindCached(ComponentHelper::Id<T>));
    }

    static void Describe(TypeBuilder<EntityPrefab>& type);

private:
    const IComponent* FindCached(int index);

    /// One for each of the components; null for an unknown name.
    std::optional<std::vector<Ref<IComponent>>> cachedComponents;
};

/// Every kind of piece, by id.
class EntityPrefabDatabase : public Object
{
public:
    struct Prefab
    {
        std::string id;
        Ref<EntityPrefab> prefab;
    };

    std::vector<Prefab> prefabs;

    void CreateCache();

    /// The first with this id, or null.
    EntityPrefab* FindPrefab(std::string_view id) const;

    template <class T>
    std::vector<std::string> GetPieceTypesWithComponent() const
    {
        std::vector<std::string> ids;
        for (const Prefab& entry : prefabs)
        {
            if (entry.prefab->HasComponent<T>())
                ids.push_back(entry.id);
        }
        return ids;
    }
};

} // namespace fizzmere::board
