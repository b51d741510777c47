#pragma once

#include "runtime/configuration/ConfigurationFactory.h"

// Replaces the configuration that the game runs on: from the device, the backend or the built-in default.

namespace fizzmere::runtime {

class IConfigurationLocator;
class IPersistentConfiguration;

/// Each operation replaces every section and raises ConfigurationUpdated once.
class IConfigurationUpdateController : public virtual Object
{
public:
    /// From the persisted document, or else the built-in default.
    virtual void UpdateRepository() = 0;

    /// Persists and applies a new document. One that cannot be decoded throws and changes nothing.
    virtual void UpdateRepository(const Ref<JsonMap>& document) = 0;

    /// Deletes the persisted document, which brings the built-in default back.
    virtual void ResetRepository() = 0;
};

class ConfigurationUpdateController : public IConfigurationUpdateController
{
public:
    ConfigurationUpdateController(Ref<IConfigurationRepositorySetter> repository, Ref<IConfigurationLocator> locator,
                                  Ref<IPersistentConfiguration> persistentConfiguration);

    void UpdateRepository() override;
    void UpdateRepository(const Ref<JsonMap>& document) override;
    void ResetRepository() override;

private:
    Ref<IConfigurationRepositorySetter> repository;
    ConfigurationFactory factory;
    Ref<IConfigurationLocator> locator;
    Ref<IPersistentConfiguration> persistentConfiguration;
};

} // namespace fizzmere::runtime
