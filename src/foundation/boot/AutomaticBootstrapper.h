#pragma once

#include "foundation/boot/ComposerEntitiesRepository.h"
#include "foundation/boot/InjectionConfiguration.h"

namespace fizzmere::foundation {

/// Runs every builder once, each as soon as its parameters are available, and keeps what they make.
class AutomaticBootstrapper : public Object
{
public:
    static constexpr int MAX_ITERATIONS = 10000;

    /// Starts with the provider of the build constants as its only result.
    AutomaticBootstrapper();

    void AddComposerTypes(const std::vector<SystemBuilder>& builders);
    void AddBuildResult(BuildResult prepared);
    void AddBuildResults(const std::vector<BuildResult>& prepared);
    InjectionConfiguration& Injection() { return injection; }

    /// Builds everything within this call, reporting the finished fraction before each attempt.
    /// A builder that has to wait moves to the back of the list, so the listed order decides the order of building.
    const ComposerEntitiesRepository& Boot(const std::function<void(float)>& onProgress = nullptr);

    const ComposerEntitiesRepository& GetBuildResults() const { return results; }
    const std::vector<std::string>& GetOrderAfterBuild() const { return buildOrder; }

private:
    std::vector<SystemBuilder> composerTypes;
    InjectionConfiguration injection;
    ComposerEntitiesRepository results;
    std::vector<std::string> buildOrder;
};

} // namespace fizzmere::foundation
