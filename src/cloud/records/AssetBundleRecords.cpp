/*
 * Ties the asset bundle request, the bundle entries and the answer to their JSON keys, the entry
 * record coming before the answer that maps names to it.
 */
#include "cloud/records/AssetBundleRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterAssetBundleRecords(TypeModule& module)
{
    AddRecord<AssetBundlesGetParameters>(module, "AssetBundlesGetParameters")
        .Json("version", &AssetBundlesGetParameters::version)
        .Json("targetingParameters", &AssetBundlesGetParameters::targetingParameters);
    // These four keys start with capitals, unlike those of the two records around it, so "url"
    // would be a different key from "URL".
    AddRecord<AssetBundleDTO>(module, "AssetBundleDTO")
        .Json("URL", &AssetBundleDTO::url)
        .Json("Filename", &AssetBundleDTO::filename)
        .Json("UpdatedAt", &AssetBundleDTO::updatedAt)
        .Json("ExternalId", &AssetBundleDTO::externalId);
    AddRecord<AssetBundlesGetResult>(module, "AssetBundlesGetResult")
        .Json("version", &AssetBundlesGetResult::version)
        .Json("assetBundles", &AssetBundlesGetResult::assetBundles)
        .Json("metaData", &AssetBundlesGetResult::metaData);
}

} // namespace fizzmere::cloud
