/*
 * Explains a boot that got stuck. GetComposersWithMissingDependencies asks the mapper again for
 * the arguments of the waiting builders and notes the parameters that came back empty. The
 * exception then reduces that list to root causes and puts them in its message, so that one absent
 * service does not drag its whole chain of dependents into the report.
 */
#include "foundation/boot/BootstrapException.h"

#include "foundation/boot/DependencyToInstanceMapper.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::foundation {
namespace {

std::vector<ComposerInfo> GetMissingObjects(const std::vector<ComposerInfo>& failed)
{
    // True for a type that one of the failed builders lists among its own results, compared by
    // exact type. If A lacks X and would publish Y, and B lacks only Y, then Y is a consequence: B
    // drops out and the report names A and X.
    const auto wouldBePublished = [&](const ResultType& type) {
        return std::ranges::any_of(failed, [&](const ComposerInfo& info) {
            return std::ranges::count(info.composerType.GetSystemType(), type) > 0;
        });
    };

    std::vector<ComposerInfo> rootCauses;
    // Taken by value, because the list of missing arguments is trimmed here while the caller's
    // list stays whole.
    for (ComposerInfo info : failed)
    {
        std::erase_if(info.missingArguments, wouldBePublished);
        if (!info.missingArguments.empty())
            rootCauses.push_back(std::move(info));
    }
    return rootCauses;
}

std::string GenerateMessage(const std::vector<ComposerInfo>& failed)
{
    std::string objects;
    std::string composers;
    for (const ComposerInfo& info : GetMissingObjects(failed))
    {
        composers += fmt::format("\t{}, missing parameters:\n", info.composerType.Name());
        for (const ResultType& missing : info.missingArguments)
        {
            objects += fmt::format("\t{}\n", missing.name);
            composers += fmt::format("\t\t{}\n", missing.name);
        }
    }
    return "Failed booting. The following objects was not provided by any booted composer, nor provided as "
           "initialization objects:\n" +
           objects + "The following composers failed booting due to these missing objects:\n" + composers;
}

} // namespace

std::vector<ComposerInfo> GetComposersWithMissingDependencies(const std::vector<SystemBuilder>& waiting,
                                                              const DependencyToInstanceMapper& mapper)
{
    std::vector<ComposerInfo> infos;
    for (const SystemBuilder& builder : waiting)
    {
        ComposerInfo info{builder};
        const std::vector<Ref<Object>> arguments = mapper.GetDependencies(builder);
        // Arguments and parameters run in parallel, so an empty argument at index 2 means that the
        // third parameter is missing.
        for (std::size_t i = 0; i < arguments.size(); ++i)
        {
            if (!arguments[i])
                info.missingArguments.push_back(builder.Parameters()[i]);
        }
        if (!info.missingArguments.empty())
            infos.push_back(std::move(info));
    }
    return infos;
}

BootstrapException::BootstrapException(const std::vector<ComposerInfo>& failed) : Error(GenerateMessage(failed)) {}

} // namespace fizzmere::foundation
