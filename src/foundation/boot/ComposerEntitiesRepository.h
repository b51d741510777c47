#pragma once

#include "foundation/boot/SystemBuilder.h"

#include <typeindex>
#include <unordered_map>

namespace fizzmere::foundation {

/// The build results of one boot, in the order of their publication. Each type exists at most once.
class ComposerEntitiesRepository
{
public:
    void Add(BuildResult result);
    void AddBuildResultsFrom(BuiltSystem system);

    bool HasResult(const ResultType& type) const;

    /// The object under exactly this type, which may be none. Throws when the type was never published.
    Ref<Object> GetBuildResult(const ResultType& type) const;

    template <class T>
    Held<T> Get() const
    {
        return BuildResult::Unwrap<T>(GetBuildResult(ResultType::Of<T>()));
    }

    /// The objects of all published types that are this type or derive from it.
    std::vector<Ref<Object>> GetBuildResultsAssignableFrom(const ResultType& type) const;
    const std::vector<BuildResult>& GetAllBuildResults() const { return buildResults; }

private:
    /// The results that are of a type, as far as they have been looked through. Results are only ever added, so a
    /// later question looks only at those added since, which spares the boot's builders, that ask again each time
    /// they wait for a parameter, a cast of every result.
    struct Assignable
    {
        std::vector<std::size_t> positions;
        std::size_t lookedThrough = 0;
    };

    std::vector<BuildResult> buildResults;
    std::unordered_map<std::type_index, std::size_t> positions;
    std::vector<Ref<Object>> kept;
    mutable std::unordered_map<std::type_index, Assignable> assignable;
};

} // namespace fizzmere::foundation
