#pragma once

#include "core/Error.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::foundation {

class DependencyToInstanceMapper;

/// A builder that could not be built, and the parameters for which nothing was available.
struct ComposerInfo
{
    SystemBuilder composerType;
    std::vector<ResultType> missingArguments;
};

std::vector<ComposerInfo> GetComposersWithMissingDependencies(const std::vector<SystemBuilder>& waiting,
                                                              const DependencyToInstanceMapper& mapper);

/// The boot cannot finish. The message names only root causes: what no failed builder would have published.
class BootstrapException : public Error
{
public:
    explicit BootstrapException(const std::vector<ComposerInfo>& failed);

    std::string_view Name() const override { return "BootstrapException"; }
};

} // namespace fizzmere::foundation
