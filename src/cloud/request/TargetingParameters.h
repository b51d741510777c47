#pragma once

#include "core/object/Ref.h"

#include <vector>

// The facts about the player and the device that the backend chooses features, configuration and tests by.

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {
class IInstallTime;
}

namespace fizzmere::cloud {

class ITargetingParametersProvider : public virtual Object
{
public:
    virtual Ref<JsonMap> GetAdditionalTargetingParameters() const = 0;
};

/// The facts about player and device by which the server chooses features, configuration, bundles and tests.
class ITargetingParametersHandler : public virtual Object
{
public:
    virtual void RegisterTargetingParametersProvider(Ref<ITargetingParametersProvider> provider) = 0;

    /// A new map of current values. Throws when two providers give the same key.
    virtual Ref<JsonMap> GetTargetingParameters() const = 0;
};

class TargetingParametersHandler : public ITargetingParametersHandler
{
public:
    void RegisterTargetingParametersProvider(Ref<ITargetingParametersProvider> provider) override;
    Ref<JsonMap> GetTargetingParameters() const override;

private:
    std::vector<Ref<ITargetingParametersProvider>> providers;
};

class CloudTargetingParametersProvider : public ITargetingParametersProvider
{
public:
    explicit CloudTargetingParametersProvider(Ref<runtime::IInstallTime> installTime)
        : installTime(std::move(installTime))
    {}

    Ref<JsonMap> GetAdditionalTargetingParameters() const override;

private:
    Ref<runtime::IInstallTime> installTime;
};

} // namespace fizzmere::cloud
