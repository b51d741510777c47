#pragma once

#include "foundation/di/RecursiveResolver.h"

#include <optional>
#include <vector>

namespace fizzmere::foundation::di {

/// Takes requests and reports their errors by the batch. A request outside a batch is a batch of its own.
///
/// A constructor or build method must make no request itself: that counts as a cycle.
class DIResolver
{
public:
    DIResolver(const DIConfiguration& configuration, Producers& producers, ProductCache& productCache);
    DIResolver(const DIResolver&) = delete;

    template <class T>
    Ref<T> Resolve()
    {
        return Resolve(TypeOf<T>()).template Get<Ref<T>>();
    }
    Any Resolve(const Type& type);

    /// As if it were injected into `consumingType`, whose rules apply. That type must have a producer.
    Any ResolveIntoDependantType(const Type& type, const Type& consumingType);

    void BeginResolveBatch();

    /// Throws a ResolveException when errors were collected.
    void EndResolveBatch();

    RecursiveResolver& GetRecursiveResolver() { return recursiveResolver; }

    Event<> ResolveBatchStarted;
    Event<> ResolveBatchEnded;

private:
    Any ExplicitResolve(const ConsumingInjection& injection);
    void Collect(const ResolveError& error);
    std::vector<ResolveError> CloseBatch();

    Producers& producers;
    RecursiveResolver recursiveResolver;
    std::optional<std::vector<ResolveError>> errorBatch;
};

} // namespace fizzmere::foundation::di
