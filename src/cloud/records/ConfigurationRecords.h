/*
 * Declares the configuration request, sent with a version and targeting values, and its answer.
 */
#pragma once

#include "cloud/records/MetaDataRecords.h"
#include "cloud/records/Record.h"

// The downloaded configuration document.

namespace fizzmere::cloud {

struct ConfigurationGetParameters
{
    int version = 0;
    Ref<JsonMap> targetingParameters;
};

struct ConfigurationGetResult
{
    // Null by default, so test it before reading settings from it.
    Ref<JsonMap> configuration;
    std::optional<MetaData> metaData;
};

void RegisterConfigurationRecords(TypeModule& module);

} // namespace fizzmere::cloud
