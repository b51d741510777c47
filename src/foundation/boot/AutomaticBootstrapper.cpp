/*
 * Works through a queue of builders, giving each the results of those built before it. Prepared
 * results and injection settings must be in place before Boot, which reads them to find a
 * builder's arguments.
 */
#include "foundation/boot/AutomaticBootstrapper.h"

#include "foundation/boot/BootstrapException.h"
#include "foundation/boot/ConstantsProvider.h"
#include "foundation/boot/DependencyToInstanceMapper.h"

#include <algorithm>
#include <list>

namespace fizzmere::foundation {

AutomaticBootstrapper::AutomaticBootstrapper()
{
    AddBuildResult(ConstantsProvider::FromConstantsTypes());
}

void AutomaticBootstrapper::AddComposerTypes(const std::vector<SystemBuilder>& builders)
{
    composerTypes.insert(composerTypes.end(), builders.begin(), builders.end());
}

void AutomaticBootstrapper::AddBuildResult(BuildResult prepared)
{
    results.Add(std::move(prepared));
}

void AutomaticBootstrapper::AddBuildResults(const std::vector<BuildResult>& prepared)
{
    for (const BuildResult& result : prepared)
        AddBuildResult(result);
}

const ComposerEntitiesRepository& AutomaticBootstrapper::Boot(const std::function<void(float)>& onProgress)
{
    const DependencyToInstanceMapper mapper(results, injection);
    std::list<SystemBuilder> pending(composerTypes.begin(), composerTypes.end());
    const std::size_t total = pending.size();

    for (int attempt = 1; !pending.empty(); ++attempt)
    {
        // With 4 builders and 1 built this reports 0.25. The loop ends before 1 would be reported,
        // and total is never 0 inside it.
        if (onProgress)
            onProgress(static_cast<float>(total - pending.size()) / static_cast<float>(total));
        // The limit counts the attempts of all builders together. Builders that wait for each
        // other, or for something nobody makes, go round until it is passed.
        if (attempt > MAX_ITERATIONS)
            throw BootstrapException(GetComposersWithMissingDependencies({pending.begin(), pending.end()}, mapper));

        const SystemBuilder& builder = pending.front();
        const std::vector<Ref<Object>> arguments = mapper.GetDependencies(builder);
        // A null argument means not available yet. A builder without parameters has none and is
        // built on its first attempt.
        if (std::ranges::any_of(arguments, std::logical_not()))
        {
            pending.splice(pending.end(), pending, pending.begin());
            continue;
        }

        buildOrder.push_back(builder.Name());
        results.AddBuildResultsFrom(builder.Build(arguments));
        pending.pop_front();
    }
    return results;
}

} // namespace fizzmere::foundation
