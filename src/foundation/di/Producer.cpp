#include "foundation/di/Producer.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::foundation::di {

namespace {

std::vector<WantedInjection> OneOfEach(const std::vector<const Type*>& types)
{
    std::vector<WantedInjection> injections;
    for (const Type* type : types)
        injections.emplace_back(*type, type->Name());
    return injections;
}

} // namespace

Producer::Producer(ProducerKind kind, const Type& constructingType, std::vector<WantedInjection> injectionsNeeded,
                   const Type& productType)
    : kind(kind),
      constructingType(&constructingType),
      productType(&productType),
      injectionsNeeded(std::move(injectionsNeeded))
{
    if (GetAnatomy() == Anatomy::Single)
    {
        producingTypes.push_back({&productType, productType.Name()});
        return;
    }
    for (const Member* member : OfferedMembers(productType))
        producingTypes.push_back({&member->GetType().Referent(), member->Name()});
}

const ProducedType* Producer::FindMatchingOutput(const Type& wanted) const
{
    const auto found = std::ranges::find_if(
        producingTypes, [&](const ProducedType& output) { return output.type->IsAssignableTo(wanted); });
    return found == producingTypes.end() ? nullptr : &*found;
}

std::string Producer::ToString() const
{
    constexpr std::string_view KindNames[] = {"AutoSystemBuilderProducer", "StaticSystemBuilderAsProducer",
                                              "SystemComposerProducer", "ClassProducer", "ListOfInstancesProducer"};
    return fmt::format("{} wrapped by ({})", Name(), At(KindNames, static_cast<int>(kind)));
}

Ref<Product> Producer::Wrap(Any instance) const
{
    return New<Product>(std::move(instance), *productType, GetAnatomy());
}

ListOfInstancesProducer::ListOfInstancesProducer(const Type& typeOfList, const std::vector<const Type*>& types)
    : Producer(ProducerKind::ListOfInstances, typeOfList, OneOfEach(types), typeOfList)
{}

Ref<Product> ListOfInstancesProducer::Construct(std::span<const Any> injections) const
{
    const Variable list(ConstructingType());
    for (const Any& injection : injections)
        list.Place().Append().Set(injection);
    return Wrap(list.Place().Get());
}

} // namespace fizzmere::foundation::di
