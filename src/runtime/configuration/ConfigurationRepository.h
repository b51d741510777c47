#pragma once

#include "core/object/Event.h"
#include "runtime/configuration/ConfigGetter.h"

#include <unordered_map>

// The configuration that the backend sends, decoded into its sections.

namespace fizzmere::runtime {

struct ConfigurationVersion
{
    int version = 0;
};

/// The decoded sections of one document, by their class.
using ConfigurationTypeMap = std::unordered_map<const Type*, std::shared_ptr<const Any>>;

class IConfigurationRepository : public virtual Object
{
public:
    Event<> ConfigurationUpdated;

    virtual int GetVersion() const = 0;
};

class IConfigurationRepositorySetter : public virtual Object
{
public:
    virtual void Set(ConfigurationVersion version, ConfigurationTypeMap typeMap) = 0;
};

class IConfigurationManager : public IConfigurationRepository,
                              public IConfigurationRepositoryGetter,
                              public IConfigurationRepositorySetter
{};

class ConfigurationRepository : public IConfigurationManager
{
public:
    int GetVersion() const override { return configurationVersion.version; }
    std::shared_ptr<const Any> GetSection(const Type& type) const override;
    void Set(ConfigurationVersion version, ConfigurationTypeMap sections) override;

private:
    ConfigurationVersion configurationVersion;
    ConfigurationTypeMap typeMap;
};

} // namespace fizzmere::runtime
