#pragma once

#include "foundation/di/ProducerCreators.h"

#include <map>
#include <vector>

// Which builders and objects can supply each type that a container is asked for.

namespace fizzmere::foundation::di {

using ProducerList = std::vector<Ref<Producer>>;

/// The producers of one container, made by scanning its types once.
class Producers
{
public:
    /// Whether scans index their producers by output and interface. A type in that index gets only the producers
    /// listed there, not also those of its subclasses. Change it only while no container exists.
    static inline bool useCachedCandidates = true;

    Producers(const std::vector<const Type*>& types, const std::vector<ProducerCreator>& creators);

    /// All that can supply the type; the same list every time.
    const ProducerList& FindProducers(const Type& wanted);

    /// One entry for each injection point of exactly that type.
    ProducerList FindProducersInjectingType(const Type& type) const;

    /// In the order of the scan.
    const ProducerList& GetAllProducers() const { return scanned; }

private:
    void IndexCandidate(const Ref<Producer>& producer);
    ProducerList Search(const Type& wanted) const;

    ProducerList scanned;
    ProducerList sortedByKind;
    std::map<const Type*, ProducerList> candidates;
};

} // namespace fizzmere::foundation::di
