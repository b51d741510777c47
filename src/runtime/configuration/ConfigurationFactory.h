#pragma once

#include "runtime/configuration/ConfigurationRepository.h"

#include <map>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {

/// Decodes documents into one object for each class that has a ConfigProviderAttribute.
class ConfigurationFactory
{
public:
    /// Finds the classes, and throws when two claim one name.
    ConfigurationFactory();

    /// A section that is missing, or is no JSON object, gets a default instance.
    ConfigurationTypeMap GenerateInstances(const JsonMap& document) const;

private:
    std::map<std::string, const Type*> nameToTypesDictionary;
};

} // namespace fizzmere::runtime
