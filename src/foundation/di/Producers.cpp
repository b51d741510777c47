/*
 * Makes at most one producer from each scanned type, then answers which producers can supply a
 * wanted type and which need it injected. The constructor fills a list in scan order, a copy
 * sorted by kind and, if switched on, an index by supplied type. Lookups share one map with that
 * index, so an indexed type is not searched for, and a searched one is remembered.
 */
#include "foundation/di/Producers.h"

#include <algorithm>

namespace fizzmere::foundation::di {

namespace {

void AddOnce(ProducerList& list, const Ref<Producer>& producer)
{
    if (std::ranges::find(list, producer) == list.end())
        list.push_back(producer);
}

Ref<Producer> MakeProducer(const Type& type, const std::vector<ProducerCreator>& creators)
{
    // The order of the creators is their priority: the first to return a producer wins, and a type
    // that all of them decline is left out.
    for (const ProducerCreator& create : creators)
    {
        if (Ref<Producer> producer = create(type))
            return producer;
    }
    return nullptr;
}

} // namespace

Producers::Producers(const std::vector<const Type*>& types, const std::vector<ProducerCreator>& creators)
{
    for (const Type* type : types)
    {
        if (Ref<Producer> producer = MakeProducer(*type, creators))
            scanned.push_back(std::move(producer));
    }

    sortedByKind = scanned;
    // Stable, so producers of one kind keep their scan order.
    std::ranges::stable_sort(sortedByKind, {}, [](const Ref<Producer>& producer) { return producer->Kind(); });

    if (useCachedCandidates)
    {
        for (const Ref<Producer>& producer : scanned)
            IndexCandidate(producer);
    }
}

const ProducerList& Producers::FindProducers(const Type& wanted)
{
    // An empty result is stored too and not searched for again. Map nodes stay put, so the
    // returned reference survives later lookups.
    const auto [entry, isNew] = candidates.try_emplace(&wanted);
    if (isNew)
        entry->second = Search(wanted);
    return entry->second;
}

ProducerList Producers::FindProducersInjectingType(const Type& type) const
{
    ProducerList found;
    for (const Ref<Producer>& producer : sortedByKind)
    {
        // A producer with two injections of this type is listed twice.
        const auto count = std::ranges::count(producer->InjectionsNeeded(), &type, &WantedInjection::type);
        found.insert(found.end(), count, producer);
    }
    return found;
}

void Producers::IndexCandidate(const Ref<Producer>& producer)
{
    AddOnce(candidates[&producer->ConstructingType()], producer);
    for (const ProducedType& output : producer->ProducingTypes())
    {
        AddOnce(candidates[output.type], producer);
        for (const Type* interface : output.type->Interfaces())
            AddOnce(candidates[interface], producer);
    }
}

ProducerList Producers::Search(const Type& wanted) const
{
    // Producers that construct the wanted type itself come first, in scan order; those that only
    // output it follow by kind.
    ProducerList found;
    for (const Ref<Producer>& producer : scanned)
    {
        if (producer->ConstructingType() == wanted)
            found.push_back(producer);
    }
    for (const Ref<Producer>& producer : sortedByKind)
    {
        if (producer->FindMatchingOutput(wanted))
            AddOnce(found, producer);
    }
    return found;
}

} // namespace fizzmere::foundation::di
