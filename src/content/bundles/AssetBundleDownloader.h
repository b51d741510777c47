#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <functional>
#include <string>

// Fetches the downloadable content bundles, from the cache or else from the web.

namespace fizzmere {
class AssetBundle;
}

namespace fizzmere::content {

class AssetBundleAnalyticsReporter;

struct DownloadResult
{
    bool Success() const { return error.empty() && assetBundle; }

    Ref<AssetBundle> assetBundle;
    std::string error;
};

/// Takes a number from 0 to 1. May be empty.
using DownloadProgress = std::function<void(float)>;

/// The one way in which the game fetches bundles. Nothing is retried. An `id` names the bundle in analytics.
class IAssetBundleDownloader : public virtual Object
{
public:
    virtual bool IsAssetBundleCached(const std::string& url) const = 0;

    /// From the cache, or else into it.
    virtual Routine DownloadAssetBundle(std::string url, Ref<EnumeratorResult<DownloadResult>> result,
                                        DownloadProgress progress = {}, std::string id = {}) = 0;

    /// At once, and only from the cache.
    virtual DownloadResult LoadAssetBundle(const std::string& url, const std::string& id = {}) = 0;

    /// Blocks the frame to fetch a bundle that is not cached, and throws when that fails.
    virtual Ref<AssetBundle> LoadAssetBundleFromCache(const std::string& url, const std::string& id) = 0;

    virtual Routine DownloadAssetBundleIntoCache(std::string url, std::string id,
                                                 Ref<EnumeratorResult<bool>> success) = 0;
};

class AssetBundleDownloader : public IAssetBundleDownloader
{
public:
    explicit AssetBundleDownloader(Ref<AssetBundleAnalyticsReporter> reporter) : reporter(std::move(reporter)) {}

    bool IsAssetBundleCached(const std::string& url) const override;
    Routine DownloadAssetBundle(std::string url, Ref<EnumeratorResult<DownloadResult>> result,
                                DownloadProgress progress, std::string id) override;
    DownloadResult LoadAssetBundle(const std::string& url, const std::string& id) override;
    Ref<AssetBundle> LoadAssetBundleFromCache(const std::string& url, const std::string& id) override;
    Routine DownloadAssetBundleIntoCache(std::string url, std::string id, Ref<EnumeratorResult<bool>> success) override;

private:
    Ref<AssetBundleAnalyticsReporter> reporter;
};

} // namespace fizzmere::content
