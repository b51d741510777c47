/*
 * Turns a piece type's JSON into an entity, either the shared scratch one or a new one.
 */
#include "board/ecs/EntityType.h"

#include "board/ecs/World.h"
#include "board/rules/components/Identifiable.h"

namespace fizzmere::board {

const EntityType EntityType::None;

Ref<Entity> EntityType::GetEntity() const
{
    static const Ref<World> neverStepped = New<World>();
    static const Ref<Entity> scratch = neverStepped->CreateEntity();

    // Empty text would change nothing and leave the last call's components in place, so "{}" is
    // passed to clear them.
    ComponentHelper::UpdateEntityComponentsFromJson(*scratch, data.empty() ? "{}" : data);
    // An Identifiable named in the data is kept as read; the type's own id goes in only when there
    // is none.
    if (!scratch->Has<Identifiable>())
    {
        scratch->SetComponent(New<Identifiable>(), ComponentHelper::Id<Identifiable>);
        scratch->Get<Identifiable>().id = id;
    }
    return scratch;
}

Ref<Entity> EntityType::GetDeserializedEntity() const
{
    return ComponentHelper::CreateEntityFromJson(data);
}

} // namespace fizzmere::board
