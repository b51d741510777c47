/*
 * Wraps the outcome of a resolution step and hands out instances from it by type. The wrapped
 * instance heads a list, followed for a composite by its member values, and a lookup takes the
 * first entry that fits. A cache beside it holds one product for each producer.
 */
#include "foundation/di/Product.h"

#include "core/Error.h"
#include "foundation/di/Producer.h"

#include <algorithm>

namespace fizzmere::foundation::di {

Product::Product(Any instance, const Type& type, Anatomy anatomy) : instances{{instance, &type}}
{
    if (anatomy == Anatomy::Single)
        return;
    // A composite needs an instance to read its members from, while a single product may be empty.
    if (instance.IsNone())
        ThrowEmptyReference(type.FullName());

    const ValueRef system = ValueRef::Inside(instance);
    for (const Member* member : OfferedMembers(system.GetType()))
        instances.push_back({member->Get(system), &member->GetType().Referent()});
}

Ref<Product> Product::CustomInstance(Any instance, const Type& type)
{
    // Single lets an empty instance through and keeps a configured object's members from being
    // offered.
    auto product = New<Product>(std::move(instance), type, Anatomy::Single);
    product->canBeNull = true;
    return product;
}

Ref<Product> Product::BadProduct()
{
    return CustomInstance({}, TypeOf<Object>());
}

Any Product::GetInstance(const Type& wanted) const
{
    const auto found = std::ranges::find_if(instances, [&](const Instance& instance) {
        // Empty members are passed over, so a later one that fits can still be returned.
        return !instance.value.IsNone() && instance.ExactType().IsAssignableTo(wanted);
    });
    return found == instances.end() ? Any() : found->value;
}

std::string Product::GetTypeName() const
{
    return WrappedInstance().IsNone() ? "Null" : instances.front().ExactType().Name();
}

const Type& Product::Instance::ExactType() const
{
    // The runtime type wins, so an object known by its base type can also be handed out as the
    // derived one.
    const Type* exact = value.AsObject() ? FindTypeOf(*value.AsObject()) : value.GetType();
    return exact ? *exact : *knownType;
}

Ref<Product> ProductCache::Find(const Producer& producer) const
{
    const auto found = byProducer.find(&producer);
    return found == byProducer.end() ? nullptr : found->second;
}

void ProductCache::Add(const Producer& producer, Ref<Product> product)
{
    // The map is tried first, so a duplicate throws before the list changes.
    if (!byProducer.emplace(&producer, product).second)
        throw Error(ErrorKind::DuplicateKey, producer.Name() + " has a product already.");
    products.push_back(std::move(product));
}

std::vector<const Member*> OfferedMembers(const Type& systemType)
{
    std::vector<const Member*> members = systemType.Members();
    // Since GetInstance takes the first match, a field is preferred to a property of the same
    // type.
    std::ranges::stable_partition(members, &Member::IsField);
    return members;
}

} // namespace fizzmere::foundation::di
