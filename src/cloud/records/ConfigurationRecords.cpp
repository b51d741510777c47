/*
 * Ties the configuration request and its answer to their JSON keys.
 */
#include "cloud/records/ConfigurationRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterConfigurationRecords(TypeModule& module)
{
    AddRecord<ConfigurationGetParameters>(module, "ConfigurationGetParameters")
        .Json("version", &ConfigurationGetParameters::version)
        .Json("targetingParameters", &ConfigurationGetParameters::targetingParameters);
    // The configuration is registered as one open JSON map, so new settings inside it need no
    // change to this registration.
    AddRecord<ConfigurationGetResult>(module, "ConfigurationGetResult")
        .Json("configuration", &ConfigurationGetResult::configuration)
        .Json("metaData", &ConfigurationGetResult::metaData);
}

} // namespace fizzmere::cloud
