#pragma once

#include "cloud/records/Record.h"

// Names the A/B test groups that the service applied to an answer.

namespace fizzmere::cloud {

struct MetaDataAbTests
{
    std::optional<std::string> publishId;
    std::optional<std::string> testId;
    std::optional<std::string> groupId;
};

struct MetaData
{
    std::optional<std::vector<MetaDataAbTests>> abTests;
};

void RegisterMetaDataRecords(TypeModule& module);

} // namespace fizzmere::cloud
