/*
 * Holds what the builders have published, as a list in order of publication plus an index from
 * type to place in that list. Exact look-ups go through the index; questions about derived types
 * walk the list and remember how far they got. Both rely on results never being removed or
 * reordered.
 */
#include "foundation/boot/ComposerEntitiesRepository.h"

#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere::foundation {

void ComposerEntitiesRepository::Add(BuildResult result)
{
    // The size before the push is the place the result is about to take, 2 for the third one. A
    // duplicate type throws before the list changes, so list and index stay in step.
    if (!positions.emplace(*result.type.id, buildResults.size()).second)
        throw Error(ErrorKind::DuplicateKey, fmt::format("{} is already created!", result.type.name));
    buildResults.push_back(std::move(result));
}

void ComposerEntitiesRepository::AddBuildResultsFrom(BuiltSystem system)
{
    kept.insert(kept.end(), system.kept.begin(), system.kept.end());
    for (BuildResult& result : system.results)
        Add(std::move(result));
}

bool ComposerEntitiesRepository::HasResult(const ResultType& type) const
{
    return positions.contains(*type.id);
}

Ref<Object> ComposerEntitiesRepository::GetBuildResult(const ResultType& type) const
{
    const auto found = positions.find(*type.id);
    if (found == positions.end())
        throw Error(ErrorKind::KeyNotFound, fmt::format("Could not find build result of type {}", type.name));
    return buildResults[found->second].object;
}

std::vector<Ref<Object>> ComposerEntitiesRepository::GetBuildResultsAssignableFrom(const ResultType& type) const
{
    // The first question about a type creates its entry. If 5 results were looked through and 2
    // came since, only places 5 and 6 are examined now.
    Assignable& known = assignable[*type.id];
    for (; known.lookedThrough < buildResults.size(); ++known.lookedThrough)
    {
        const BuildResult& result = buildResults[known.lookedThrough];
        // Comparing the types is slow, and the object rules out nearly all of them.
        const bool isCandidate = !result.object || type.isInstance(*result.object);
        // Equality is tested separately because isInstance is false for records and functions,
        // whose object is a box around the value.
        if (result.type == type || (isCandidate && type.IsAssignableFrom(result.type)))
            known.positions.push_back(known.lookedThrough);
    }
    std::vector<Ref<Object>> found;
    found.reserve(known.positions.size());
    for (const std::size_t position : known.positions)
        found.push_back(buildResults[position].object);
    return found;
}

} // namespace fizzmere::foundation
