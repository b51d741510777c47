/*
 * Declares the request, feature and answer structs for features and for scheduled features. The
 * two families match member for member but share no base, so neither converts to the other and
 * code for both must copy fields or be a template.
 */
#pragma once

#include "cloud/records/MetaDataRecords.h"
#include "cloud/records/Record.h"
#include "core/OrderedMap.h"

// Live features. Their identifiers travel as "id", not "_id".

namespace fizzmere::cloud {

struct FeaturesGetParameters
{
    std::optional<OrderedMap<std::string, int>> acceptedVersions;
    Ref<JsonMap> targetingParameters;
    std::optional<std::vector<std::string>> running;
};

struct FeatureDTO
{
    std::optional<std::string> id;
    std::optional<std::string> type;
    std::optional<std::string> name;
    // 64 bits wide, since seconds counted from 1970 pass the range of a signed 32-bit int in 2038.
    std::int64_t startAt = 0; // Unix seconds
    std::int64_t endAt = 0;
    int maxDuration = 0; // seconds that an activated instance runs; below 1, no limit
    // With endAt at 10000 and minDuration at 600, activation closes at 9400.
    int minDuration = 0; // activation closes this many seconds before the end
    // Free-form content whose shape is not fixed by this struct; null when unset.
    Ref<JsonMap> meta;
    int metaVersion = 0;
};

struct FeaturesGetResult
{
    // The four lists are separate optionals, so one can be absent while another is present and
    // empty.
    std::optional<std::vector<FeatureDTO>> upcoming;
    std::optional<std::vector<FeatureDTO>> available;
    std::optional<std::vector<FeatureDTO>> unavailable;
    std::optional<std::vector<FeatureDTO>> unsupported;
    std::optional<MetaData> metaData;
};

struct ScheduledFeaturesGetParameters
{
    std::optional<OrderedMap<std::string, int>> acceptedVersions;
    Ref<JsonMap> targetingParameters;
    std::optional<std::vector<std::string>> running;
};

struct ScheduledFeatureDTO
{
    std::optional<std::string> id;
    std::optional<std::string> type;
    std::optional<std::string> name;
    // Same meaning of 0 as a default as in FeatureDTO: an unset start is the number 0, not an
    // absent value.
    std::int64_t startAt = 0;
    std::int64_t endAt = 0;
    int maxDuration = 0;
    int minDuration = 0;
    // A Ref, so copies of this struct refer to the same map and a change made through one shows in
    // the others.
    Ref<JsonMap> meta;
    int metaVersion = 0;
};

struct ScheduledFeaturesGetResult
{
    std::optional<std::vector<ScheduledFeatureDTO>> upcoming;
    std::optional<std::vector<ScheduledFeatureDTO>> available;
    std::optional<std::vector<ScheduledFeatureDTO>> unavailable;
    std::optional<std::vector<ScheduledFeatureDTO>> unsupported;
    std::optional<MetaData> metaData;
};

void RegisterFeatureRecords(TypeModule& module);

} // namespace fizzmere::cloud
