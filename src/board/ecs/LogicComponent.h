#pragma once

#include "board/ecs/ComponentHelper.h"
#include "core/object/Ref.h"

namespace fizzmere::board {

class Entity;

/// What an entity keeps in a slot. Component classes derive from LogicComponent.
class IComponent : public Object
{
public:
    /// The entity that holds or held this component. Throws for one that never had any.
    Entity& GetEntity() const { return *entity; }

    virtual int TypeIndex() const = 0;

    /// Copies the configured values, never the run-time links. Throws when the source is of another class.
    virtual void CloneInternal(const IComponent& source) = 0;

private:
    friend class Entity;

    Weak<Entity> entity;

    /// Set when the component leaves its slot, so that a view that still holds it can still reach the entity.
    Ref<Entity> formerOwner;
};

template <class T>
class LogicComponent : public IComponent
{
public:
    int TypeIndex() const final { return ComponentHelper::Id<T>; }

    void CloneInternal(const IComponent& source) final
    {
        if (source.TypeIndex() != TypeIndex())
            ThrowInvalidCast(ComponentHelper::GetTypeName(source.TypeIndex()), DiagnosticName<T>());
        Clone(static_cast<const T&>(source));
    }

    virtual void Clone(const T&) {}
};

} // namespace fizzmere::board
