#pragma once

#include "foundation/di/Producer.h"
#include "foundation/di/ResolveError.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::foundation::di {

/// The resolution of one injection point. It is filled in as the resolution goes on.
struct ResolveStep : Object
{
    explicit ResolveStep(ConsumingInjection injectionPoint) : injectionPoint(std::move(injectionPoint)) {}

    ConsumingInjection injectionPoint;

    /// Empty for a configured object or list, and when matching failed.
    Ref<Producer> chosenProducer;

    /// Whether the producer was picked among several.
    bool wasAutoSelected = false;

    /// The milliseconds spent in Construct, if this step built something.
    std::optional<double> constructionTime;

    Ref<Product> result;
    std::vector<ResolveError> errors;
};

/// The steps in progress, outermost first.
class ResolveStack
{
public:
    /// Throws for a dependency cycle, and when 101 steps are in progress already.
    void Push(Ref<ResolveStep> step);
    void Pop() { steps.pop_back(); }
    bool IsEmpty() const { return steps.empty(); }

    /// One line for each step, the innermost first.
    std::string DumpStackForException() const;

    /// "A --> B --> A", from the first step that the dependant consumes.
    std::string DumpChainFromDependant(const Ref<Producer>& dependant) const;

private:
    using Steps = std::vector<Ref<ResolveStep>>;

    Steps::const_iterator FindConsumedBy(const Ref<Producer>& consumer) const;

    Steps steps;
};

} // namespace fizzmere::foundation::di
