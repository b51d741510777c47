#pragma once

#include "foundation/di/Injection.h"
#include "foundation/di/Product.h"

#include <span>
#include <string>
#include <vector>

// What a container knows of one way to build a type.

namespace fizzmere::foundation::di {

/// One output of a producer.
struct ProducedType
{
    const Type* type;
    std::string label;
};

/// In the order in which a search offers them.
enum class ProducerKind
{
    AutoSystemBuilder,
    StaticSystemBuilder,
    SystemComposer,
    Class,
    ListOfInstances,
};

/// Knows how to build one type: what that takes, and what it gives.
class Producer : public Object
{
public:
    ProducerKind Kind() const { return kind; }
    Anatomy GetAnatomy() const { return kind < ProducerKind::Class ? Anatomy::Composite : Anatomy::Single; }

    const Type& ConstructingType() const { return *constructingType; }
    const std::string& Name() const { return constructingType->Name(); }
    const std::vector<WantedInjection>& InjectionsNeeded() const { return injectionsNeeded; }
    const std::vector<ProducedType>& ProducingTypes() const { return producingTypes; }

    /// The first output that can serve as `wanted`, or null.
    const ProducedType* FindMatchingOutput(const Type& wanted) const;

    /// Takes one value, which may be none, for each needed injection.
    virtual Ref<Product> Construct(std::span<const Any> injections) const = 0;

    std::string ToString() const override;

protected:
    /// A composite's outputs are the members of `productType`; any other producer's is that type itself.
    Producer(ProducerKind kind, const Type& constructingType, std::vector<WantedInjection> injectionsNeeded,
             const Type& productType);

    Ref<Product> Wrap(Any instance) const;

private:
    ProducerKind kind;
    const Type* constructingType;
    const Type* productType;
    std::vector<WantedInjection> injectionsNeeded;
    std::vector<ProducedType> producingTypes;
};

/// Builds a list that holds one instance of each given type.
class ListOfInstancesProducer : public Producer
{
public:
    ListOfInstancesProducer(const Type& typeOfList, const std::vector<const Type*>& types);

    Ref<Product> Construct(std::span<const Any> injections) const override;
};

} // namespace fizzmere::foundation::di
