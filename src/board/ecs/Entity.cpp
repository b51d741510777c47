/*
 * Keeps an entity's components in slots by class number. Putting a component in fills its slot at
 * once, while the systems are told through the world's queue; RemoveComponent only queues.
 * SetComponent and TakeComponent both go through OpenSlot, which keeps the change counters and the
 * link to the former owner, and they queue nothing.
 */
#include "board/ecs/Entity.h"

#include "board/ecs/EntitySerializer.h"
#include "board/ecs/World.h"

#include <utility>

namespace fizzmere::board {

Entity::Entity(Weak<World> world) : world(std::move(world)) {}

IComponent* Entity::GetComponent(int index) const
{
    return At(components, index).Get();
}

IComponent& Entity::AddComponent(int index)
{
    return AddComponent(ComponentHelper::CreateComponent(index));
}

IComponent& Entity::AddComponent(Ref<IComponent> component)
{
    IComponent& added = *component;
    const int index = added.TypeIndex();
    // Queued first: for an entity of no world this throws while the slot is still untouched.
    SetComponentEnabled(index, true);
    SetComponent(std::move(component), index);
    return added;
}

void Entity::RemoveComponent(int index)
{
    world->Queue(World::Change::RemoveComponent, *this, index);
}

void Entity::SetComponentEnabled(int index, bool enabled)
{
    world->Queue(enabled ? World::Change::Enable : World::Change::Disable, *this, index);
}

void Entity::Remove()
{
    // A second call queues nothing more.
    if (isRemoved)
        return;
    world->Queue(World::Change::RemoveEntity, *this);
    isRemoved = true;
}

void Entity::SetComponent(Ref<IComponent> component, int index)
{
    if (component && component->TypeIndex() != index)
        ThrowInvalidCast(ComponentHelper::GetTypeName(component->TypeIndex()), ComponentHelper::GetTypeName(index));

    // The slot is opened before the links are set. Putting a component back into its own slot
    // marks this entity as its former owner, and the reset below must clear that, or the two would
    // keep each other alive.
    Ref<IComponent>& slot = OpenSlot(index);
    if (component)
    {
        component->entity = this;
        component->formerOwner = nullptr;
    }
    slot = std::move(component);
}

Ref<IComponent> Entity::TakeComponent(int index)
{
    return std::exchange(OpenSlot(index), nullptr);
}

Ref<IComponent>& Entity::OpenSlot(int index)
{
    Ref<IComponent>& slot = At(components, index);
    PlaceChanged();
    NoteStandingChange();
    ++slotChanges;
    if (slot)
        slot->formerOwner = this;
    return slot;
}

void Entity::CloneComponent(const IComponent& source)
{
    // Values of a class that this entity lacks are dropped, and no change is counted.
    if (IComponent* own = GetComponent(source.TypeIndex()))
    {
        NoteStandingChange();
        own->CloneInternal(source);
    }
}

void Entity::Clone(const Entity& source)
{
    for (const Ref<IComponent>& component : source.components)
    {
        if (component)
            CloneComponent(*component);
    }
}

void Entity::DeserializeComponentsFromJson(std::string_view json)
{
    EntitySerializer::ReadEntity(*this, json, EntitySerializer::MissingComponents::Ignore);
}

std::string Entity::ToJson(ComponentSet leftOut) const
{
    return EntitySerializer::WriteEntity(*this, leftOut);
}

} // namespace fizzmere::board
