#pragma once

#include "core/OrderedMap.h"
#include "core/object/Event.h"

#include <optional>
#include <string>

namespace fizzmere::content {

/// One bundle that the backend offers.
struct AssetBundleInfo
{
    /// Also the bundle's identity in the cache: only a new address brings new content.
    std::string url;
    std::string filename;
    std::string updatedAt;

    /// For analytics.
    std::string externalId;
};

/// By bundle name.
using AssetBundleList = OrderedMap<std::string, AssetBundleInfo>;

class IAvailableAssetBundleHandler : public virtual Object
{
public:
    Event<const AssetBundleList&> AvailableAssetBundlesUpdated;

    /// Empty after an update of the game, until the backend has answered.
    virtual const AssetBundleList& AvailableAssetBundles() const = 0;

    /// A copy, since the list may be replaced while a routine waits.
    std::optional<AssetBundleInfo> Find(std::string_view name) const
    {
        const auto found = AvailableAssetBundles().find(name);
        return found != AvailableAssetBundles().end() ? std::optional(found->second) : std::nullopt;
    }
};

} // namespace fizzmere::content
