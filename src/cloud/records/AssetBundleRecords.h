/*
 * Declares the request for the bundle list and its answer, in which a version number stands beside
 * a string-keyed map of bundles and optional metadata.
 */
#pragma once

#include "cloud/records/MetaDataRecords.h"
#include "cloud/records/Record.h"
#include "core/OrderedMap.h"

// The list of downloadable bundles.

namespace fizzmere::cloud {

struct AssetBundlesGetParameters
{
    int version = 0;
    Ref<JsonMap> targetingParameters;
};

struct AssetBundleDTO
{
    std::optional<std::string> url;
    std::optional<std::string> filename;
    // Kept as text, not parsed into a DateTime as in the tournament entries.
    std::optional<std::string> updatedAt;
    std::optional<std::string> externalId;
};

struct AssetBundlesGetResult
{
    int version = 0;
    // An absent map is distinct from one that is present but holds no bundles.
    std::optional<OrderedMap<std::string, AssetBundleDTO>> assetBundles;
    std::optional<MetaData> metaData;
};

void RegisterAssetBundleRecords(TypeModule& module);

} // namespace fizzmere::cloud
