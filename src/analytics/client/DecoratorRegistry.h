#pragma once

#include "core/types/ValueRef.h"

#include <vector>

namespace fizzmere::analytics {

/// Fills in parameters of many event classes at the moment of logging. Derive from EventDecorator<T>.
class IEventDecorator : public virtual Object
{
public:
    virtual const Type& DecoratedType() const = 0;
    virtual void DecorateEvent(ValueRef event) = 0;
};

/// Decorates every event that is a T or derives from it.
template <class T>
class EventDecorator : public IEventDecorator
{
public:
    virtual void Decorate(T& event) = 0;

    const Type& DecoratedType() const final { return TypeOf<T>(); }
    void DecorateEvent(ValueRef event) final { Decorate(*static_cast<T*>(event.AddressAs(TypeOf<T>()))); }
};

class DecoratorRegistry
{
public:
    void RegisterDecorator(Ref<IEventDecorator> decorator);

    /// Runs the decorators type by type, in the order in which the types, and then their decorators, were registered.
    void InvokeDecorators(ValueRef event) const;

private:
    struct Group
    {
        const Type* eventType;
        std::vector<Ref<IEventDecorator>> decorators;
    };

    std::vector<Group> groups;
};

} // namespace fizzmere::analytics
