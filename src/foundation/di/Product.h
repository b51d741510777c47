#pragma once

#include "core/types/Type.h"

#include <map>
#include <vector>

// What one step of a container's resolution yields.

namespace fizzmere::foundation::di {

class Producer;

enum class Anatomy
{
    /// The product is one object.
    Single,
    /// The product is a system, whose fields and properties are handed out as well.
    Composite,
};

/// What one step of a resolution yields: something that was built, a configured object, or nothing.
class Product : public Object
{
public:
    /// `type` is what the instance is known to be, which matters when its class is not registered.
    /// The members of a composite are read here, once.
    Product(Any instance, const Type& type, Anatomy anatomy);

    static Ref<Product> CustomInstance(Any instance, const Type& type);

    /// Stands for a failure, which has been reported already.
    static Ref<Product> BadProduct();

    /// The wrapped instance if it is of that type, else the first member that is, else none.
    Any GetInstance(const Type& wanted) const;

    const Any& WrappedInstance() const { return instances.front().value; }

    /// Whether a consumer has to accept none from GetInstance.
    bool CanBeNull() const { return canBeNull; }

    /// Empty for configured objects and lists, and for failures.
    const Ref<Producer>& GetProducer() const { return producer; }
    void SetProducer(Ref<Producer> value) { producer = std::move(value); }

    /// The short name of the wrapped instance's type, or "Null".
    std::string GetTypeName() const;
    std::string ToString() const override { return GetTypeName() + " (Wrapped)"; }

private:
    struct Instance
    {
        Any value;
        const Type* knownType;

        const Type& ExactType() const;
    };

    std::vector<Instance> instances;
    Ref<Producer> producer;
    bool canBeNull = false;
};

/// The product of each producer that has been tried. It only grows.
class ProductCache
{
public:
    /// Empty when the producer has not been tried.
    Ref<Product> Find(const Producer& producer) const;

    /// In the order in which they were added.
    const std::vector<Ref<Product>>& GetProducts() const { return products; }

    /// Throws when the producer has a product already.
    void Add(const Producer& producer, Ref<Product> product);

private:
    std::map<const Producer*, Ref<Product>> byProducer;
    std::vector<Ref<Product>> products;
};

/// What a system offers: its described fields, then its described properties.
std::vector<const Member*> OfferedMembers(const Type& systemType);

} // namespace fizzmere::foundation::di
