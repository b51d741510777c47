/*
 * Declares the plain structs that carry A/B test requests and answers, with the function that
 * registers them for JSON. Optional members and null maps can show that a value is absent, while
 * plain ints and bools fall back to their defaults.
 */
#pragma once

#include "cloud/records/Record.h"

// A/B tests and their groups.

namespace fizzmere::cloud {

struct AbTestsGetParameters
{
    std::optional<std::vector<std::string>> running;
    std::optional<std::vector<std::string>> supportedHashes;
    // Null until someone assigns a map, which differs from a map without entries.
    Ref<JsonMap> targetingParameters;
};

struct AbTestGroupDTO
{
    std::optional<std::string> id;
    bool control = false;
    Ref<JsonMap> config;
    std::optional<std::string> name;
};

struct AbTestDTO
{
    std::optional<std::string> id;
    std::optional<std::string> publishId;
    int definitionVersion = 0;
    std::optional<std::string> definitionHash;
    std::optional<std::string> definitionName;
    // One group only, whereas AbTestInfoDTO lists several.
    std::optional<AbTestGroupDTO> group;
};

struct AbTestsGetResult
{
    std::optional<std::vector<AbTestDTO>> tests;
};

struct AbTestsGetInfoParameters
{
    std::optional<std::vector<std::string>> ids;
    std::optional<std::vector<std::string>> fields;
};

struct AbTestInfoDTO
{
    std::optional<std::string> id;
    std::optional<std::string> publishId;
    // Optional here, so a missing version can be told from version 0, which AbTestDTO's plain int
    // cannot do.
    std::optional<int> definitionVersion;
    std::optional<std::string> definitionHash;
    std::optional<std::string> definitionName;
    std::optional<std::vector<AbTestGroupDTO>> groups;
};

struct AbTestsInfoResult
{
    std::optional<std::vector<AbTestInfoDTO>> tests;
};

void RegisterAbTestRecords(TypeModule& module);

} // namespace fizzmere::cloud
