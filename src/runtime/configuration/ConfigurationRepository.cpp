#include "runtime/configuration/ConfigurationRepository.h"

namespace fizzmere::runtime {

std::shared_ptr<const Any> ConfigurationRepository::GetSection(const Type& type) const
{
    const auto found = typeMap.find(&type);
    return found == typeMap.end() ? nullptr : found->second;
}

void ConfigurationRepository::Set(ConfigurationVersion version, ConfigurationTypeMap sections)
{
    configurationVersion = version;
    typeMap = std::move(sections);
    ConfigurationUpdated.Raise();
}

} // namespace fizzmere::runtime
