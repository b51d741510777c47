#pragma once

#include "board/ecs/ComponentHelper.h"
#include "core/object/Ref.h"

#include <cstddef>

namespace fizzmere::board {

class Entity;

/// What an entity keeps in a slot. Component classes derive from LogicComponent.
class IComponent : public Object
{
public:
    /// The entity that holds or held this component. Throws for one that never had any.
    Entity& GetEntity() const { return *entity; }
    /// The same, or null for a component that never had any.
    Entity* EntityOrNull() const { return entity.Get(); }

    virtual int TypeIndex() const = 0;

    /// Copies the configured values, never the run-time links. Throws when the source is of another class.
    virtual void CloneInternal(const IComponent& source) = 0;

    /// Whether a component of this class can be taken again for a new entity.
    virtual bool IsRenewable() const = 0;

    /// Gives a component that only its caller holds what a component of its class has when it is made: its values, no
    /// entity, no handlers on its events, and no Weak that still reads it. Lists that Clone replaces whole may keep
    /// their room and their items until the Clone that must follow. False, changing nothing, while another holds it
    /// or for a class that is not renewable.
    bool Renew();

    /// Set to true by a class that gives RenewValues every one of its values.
    static constexpr bool Renewable = false;

protected:
    /// Sets every value of the class as it is in a component just made, but for lists that Clone replaces whole, and
    /// removes every handler from its events.
    virtual void RenewValues() {}

private:
    friend class Entity;

    Weak<Entity> entity;

    /// Set when the component leaves its slot, so that a view that still holds it can still reach the entity.
    Ref<Entity> formerOwner;
};

namespace detail {

/// Freed blocks of one component class, kept for the next component of that class: pieces come and go by the hundred
/// in a game, each with a dozen components. One shelf for each thread, so that a component let go on a worker goes to
/// that one's; a shelf needs no teardown, and what a thread keeps when it ends is the process's to reclaim. Under the
/// address sanitizer every block goes back to the heap, so that a component used after it is gone is still found.
struct ComponentShelf
{
    struct Free
    {
        Free* next;
    };

    Free* first = nullptr;
    int count = 0;

    /// Blocks of another size, of a class derived from a component class, come from the heap and go back to it.
    void* Take(std::size_t size, std::size_t blockSize);
    void Put(void* block, std::size_t size, std::size_t blockSize);
};

} // namespace detail

template <class T>
class LogicComponent : public IComponent
{
public:
    static void* operator new(std::size_t size) { return shelf.Take(size, sizeof(T)); }
    static void operator delete(void* block, std::size_t size) { shelf.Put(block, size, sizeof(T)); }

    int TypeIndex() const final { return ComponentHelper::Id<T>; }
    bool IsRenewable() const final { return T::Renewable; }

    void CloneInternal(const IComponent& source) final
    {
        if (source.TypeIndex() != TypeIndex())
            ThrowInvalidCast(ComponentHelper::GetTypeName(source.TypeIndex()), DiagnosticName<T>());
        Clone(static_cast<const T&>(source));
    }

    virtual void Clone(const T&) {}

private:
    static constinit thread_local inline detail::ComponentShelf shelf;
};

} // namespace fizzmere::board
