#pragma once

#include "foundation/di/DIInstanceLocator.h"
#include "foundation/di/DIResolver.h"
#include "foundation/di/DebugData.h"

#include <source_location>
#include <string>
#include <vector>

namespace fizzmere::foundation::di {

/// Builds described types on demand, with whatever their constructors need, each at most once. One thread only.
///
/// Unlike the bootstrapper, which runs a given list of builders, it finds its builders by scanning types and starts
/// from the type that is wanted.
class DIContainer : public Object
{
public:
    /// Over the game's types and those of its packages.
    DIContainer();
    explicit DIContainer(const std::vector<const Type*>& types,
                         const std::vector<ProducerCreator>& creators = DefaultProducerCreators());

    DIConfiguration& Configuration() { return configuration; }
    DIResolver& Resolver() { return resolver; }
    DIInstanceLocator InstanceLocator() const { return DIInstanceLocator(productCache); }

    /// Empty until it is replaced: `container->SetDebugData(New<DebugDataBuilder>(container->Resolver()))`.
    const Ref<IDIDebugData>& DebugData() const { return debugData; }
    void SetDebugData(Ref<IDIDebugData> value) { debugData = std::move(value); }

    // For tools.
    const ProductCache& GetProductCache() const { return productCache; }
    const Producers& GetProducers() const { return producers; }

private:
    Producers producers;
    DIConfiguration configuration;
    ProductCache productCache;
    DIResolver resolver{configuration, producers, productCache};
    Ref<IDIDebugData> debugData = New<EmptyDebugData>();
};

namespace DIReporter {

/// The full name of each builder and composer that has not been built, or that failed, each after a line break.
std::string PrintListOfRemainingSystemBuildersNotBooted(const DIContainer& container);

} // namespace DIReporter

} // namespace fizzmere::foundation::di
