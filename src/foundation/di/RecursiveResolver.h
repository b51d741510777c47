#pragma once

#include "core/object/Event.h"
#include "foundation/di/DIConfiguration.h"
#include "foundation/di/Producers.h"
#include "foundation/di/ResolveStack.h"

#include <functional>
#include <vector>

namespace fizzmere::foundation::di {

/// Resolves one injection point, depth first, building each producer at most once.
class RecursiveResolver
{
public:
    using ErrorCollector = std::function<void(const ResolveError&)>;

    /// The three references must outlive the resolver.
    RecursiveResolver(const DIConfiguration& configuration, Producers& producers, ProductCache& productCache,
                      ErrorCollector collectError);

    /// Throws only for a cycle or runaway depth, and can be used again after that. Other failures go to the collector.
    Ref<Product> Resolve(const ConsumingInjection& injection);

    /// Each PreResolveStep is paired with one PostResolveStep. A step that an exception ends may have no result.
    Event<const Ref<ResolveStep>&> PreResolveStep;
    Event<const Ref<ResolveStep>&> PostResolveStep;

private:
    void RunOnStack(const Ref<ResolveStep>& step);
    Ref<Product> FindOrBuild(ResolveStep& step);
    void Match(ResolveStep& step);
    Ref<Product> Build(const Ref<Producer>& producer, ResolveStep& step);
    void EnqueueTypesNeedingDependants(const Producer& built);
    void ResolveDependantSystems();

    const DIConfiguration& configuration;
    Producers& producers;
    ProductCache& productCache;
    ErrorCollector collectError;
    ResolveStack stack;

    /// Types built during this request whose dependant systems follow when the outermost step ends.
    std::vector<const Type*> enqueuedTypes;
};

} // namespace fizzmere::foundation::di
