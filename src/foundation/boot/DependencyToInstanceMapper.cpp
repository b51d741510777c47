/*
 * Turns a builder's parameter list into objects, using the results published so far and the rules
 * of the injection configuration. Each parameter is resolved on its own, by type and by its rank
 * among the parameters of the same type. An empty object means not available yet, so the answer
 * for the same builder can change as more results are published.
 */
#include "foundation/boot/DependencyToInstanceMapper.h"

#include "core/Error.h"
#include "foundation/boot/ComposerEntitiesRepository.h"
#include "foundation/boot/InjectionConfiguration.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::foundation {
namespace {

// The rule at the given rank among those that match, counted from 0, or null when there are fewer.
template <class Rule, class Predicate>
const Rule* FindNth(const std::vector<Rule>& rules, std::ptrdiff_t index, Predicate matches)
{
    for (const Rule& rule : rules)
    {
        // The order of the two conditions matters: index drops only on a match. With index 1, the
        // first match lowers it to 0 and the second is returned.
        if (matches(rule) && index-- == 0)
            return &rule;
    }
    return nullptr;
}

} // namespace

DependencyToInstanceMapper::DependencyToInstanceMapper(const ComposerEntitiesRepository& results,
                                                       const InjectionConfiguration& configuration)
    : results(results), configuration(configuration)
{}

std::vector<Ref<Object>> DependencyToInstanceMapper::GetDependencies(const SystemBuilder& builder) const
{
    const std::vector<ResultType>& parameters = builder.Parameters();
    std::vector<Ref<Object>> arguments;
    for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter)
    {
        // Counts the equal types before this parameter, not the parameter itself. For parameters
        // (A, B, A) the ranks are 0, 0 and 1.
        const std::ptrdiff_t index = std::count(parameters.begin(), parameter, *parameter);
        arguments.push_back(GetInstanceForParameter(builder.Name(), *parameter, index));
    }
    return arguments;
}

Ref<Object> DependencyToInstanceMapper::GetInstanceForParameter(const std::string& builder, const ResultType& type,
                                                                std::ptrdiff_t index) const
{
    const auto* pinned = FindNth(configuration.GetValueConfigurations(), index, [&](const auto& rule) {
        return rule.composerType == builder && rule.value.type == type;
    });
    // A pinned value without an object counts as no rule, and the search goes on below.
    if (pinned && pinned->value.object)
        return pinned->value.object;

    const auto* chosen = FindNth(configuration.GetImplementationConfigurations(), index, [&](const auto& rule) {
        return rule.composerType == builder && rule.abstraction == type;
    });
    // A configured implementation is final. While it is unpublished the parameter stays empty,
    // even if another result exists under the abstraction itself.
    if (chosen)
        return GetConfiguredType(chosen->implementation);

    if (results.HasResult(type))
        return results.GetBuildResult(type);
    return type.isInterface ? GetSingleImplementor(builder, type) : nullptr;
}

Ref<Object> DependencyToInstanceMapper::GetConfiguredType(const ResultType& implementation) const
{
    if (results.HasResult(implementation))
        return results.GetBuildResult(implementation);

    // The implementation may have been published under an interface only, so the objects' own
    // classes are compared. A CoinStore published as IStore is found here; with several, the
    // earliest published wins.
    for (const BuildResult& result : results.GetAllBuildResults())
    {
        const Object* object = result.object.Get();
        if (object && typeid(*object) == *implementation.id)
            return result.object;
    }
    return nullptr;
}

Ref<Object> DependencyToInstanceMapper::GetSingleImplementor(const std::string& builder, const ResultType& type) const
{
    const std::vector<Ref<Object>> implementors = results.GetBuildResultsAssignableFrom(type);
    // Results are counted, not distinct objects: one object published under two types that both
    // derive from this one is already ambiguous.
    if (implementors.size() > 1)
    {
        throw Error(ErrorKind::InvalidOperation,
                    fmt::format("Found more than one build result implementing from type {} for usage as parameter "
                                "for a {}. Use InjectionConfiguration to specify the type to use.",
                                type.name, builder));
    }
    return implementors.empty() ? nullptr : implementors.front();
}

} // namespace fizzmere::foundation
