#pragma once

#include "core/object/Ref.h"

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {

class IPersistentConfiguration;

/// Decides which document the game runs on.
class IConfigurationLocator : public virtual Object
{
public:
    virtual Ref<JsonMap> GetConfigurationData() = 0;
};

/// Always the built-in default: the folder "Configuration/configuration" of the resources, in which each file holds
/// the member of the document that it is named after.
class ForceLocalConfigurationLocator : public IConfigurationLocator
{
public:
    Ref<JsonMap> GetConfigurationData() override;
};

/// The persisted document if there is a usable one, else the fallback's.
class ConfigurationLocator : public IConfigurationLocator
{
public:
    ConfigurationLocator(Ref<IPersistentConfiguration> persistentConfiguration, Ref<IConfigurationLocator> fallback);

    Ref<JsonMap> GetConfigurationData() override;

private:
    Ref<IPersistentConfiguration> persistentConfiguration;
    Ref<IConfigurationLocator> fallback;
};

} // namespace fizzmere::runtime
