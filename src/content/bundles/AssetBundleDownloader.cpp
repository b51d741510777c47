/*
 * Fetches bundles through BundleDownload and tells the reporter how each attempt went. The two
 * routines poll the download once a frame and put their outcome in a shared result object, which
 * is filled only when the download is done. The other two loads return their bundle directly: one
 * refuses an address that is not cached, the other waits for the download.
 */
#include "content/bundles/AssetBundleDownloader.h"

#include "content/bundles/AssetBundleAnalyticsReporter.h"
#include "core/Error.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/BundleDownload.h"

namespace fizzmere::content {

namespace {

// Gives the failure event a text even when the download ended without a bundle and without an
// error.
std::string FailureOf(const BundleDownload& download)
{
    return download.ErrorText().empty() ? "No asset bundle in result" : download.ErrorText();
}

} // namespace

bool AssetBundleDownloader::IsAssetBundleCached(const std::string& url) const
{
    return !url.empty() && BundleDownload::IsCached(url);
}

// The address and id are taken by value because the routine goes on using them in later frames,
// when the caller's strings may be gone.
Routine AssetBundleDownloader::DownloadAssetBundle(std::string url, Ref<EnumeratorResult<DownloadResult>> result,
                                                   DownloadProgress progress, std::string id)
{
    // Asked before the download begins, since the download itself can put the bundle in the cache.
    // A cached bundle is reported neither as started nor as completed, but its failure is
    // reported.
    const bool wasCached = IsAssetBundleCached(url);
    if (!wasCached)
        reporter->ReportAssetBundleDownloadStarted(url, id);

    const auto download = New<BundleDownload>(url);
    while (!download->IsDone())
    {
        if (progress)
            progress(download->Progress());
        co_yield NextFrame;
    }
    // Comes before the outcome is looked at, so a progress of 1 means finished and not succeeded.
    if (progress)
        progress(1);

    if (download->Bundle())
    {
        if (!wasCached)
            reporter->ReportAssetBundleDownloadCompleted(url, id, static_cast<int>(download->DownloadedBytes()));
        result->value = {download->Bundle()};
        co_return;
    }

    reporter->ReportAssetBundleDownloadFailed(url, id, FailureOf(*download));
    const std::string& error = download->ErrorText();
    const std::string cause = error.empty() ? "AssetBundle is null!" : "Error: " + error;
    result->value = {.error = "Failed to download asset bundle. Url: " + url + ". " + cause};
    // Without an error text the caller gets "AssetBundle is null!", and analytics gets this report
    // besides the failed download.
    if (error.empty())
        reporter->ReportNullAssetBundle(url, id);
}

DownloadResult AssetBundleDownloader::LoadAssetBundle(const std::string& url, const std::string& id)
{
    const auto fail = [&](std::string error) {
        reporter->ReportAssetBundleLoadFromCacheFailed(url, id, error);
        return DownloadResult{.error = std::move(error)};
    };

    if (!IsAssetBundleCached(url))
        return fail("AssetBundle '" + url + "' failed to load, because it was not cached.");
    if (Ref<AssetBundle> bundle = New<BundleDownload>(url)->Bundle())
        return {std::move(bundle)};

    reporter->ReportAssetBundleLoadFromCacheFailed(url, id, "www.assetbundle is null. Url: " + url + ".");
    return fail("Failed to download asset bundle. AssetBundle was null.");
}

Ref<AssetBundle> AssetBundleDownloader::LoadAssetBundleFromCache(const std::string& url, const std::string& id)
{
    const auto download = New<BundleDownload>(url);
    download->Wait();
    // The error text alone decides whether this throws.
    if (download->ErrorText().empty())
        return download->Bundle();

    reporter->ReportAssetBundleLoadFromCacheFailed(url, id, download->ErrorText());
    throw Error("Error loading asset bundle from cache. " + download->ErrorText());
}

Routine AssetBundleDownloader::DownloadAssetBundleIntoCache(std::string url, std::string id,
                                                            Ref<EnumeratorResult<bool>> success)
{
    // The cache is not asked here, so a bundle that is already cached is reported as started too.
    reporter->ReportAssetBundleDownloadStarted(url, id);
    const auto download = New<BundleDownload>(url);
    while (!download->IsDone())
        co_yield NextFrame;

    success->value = download->Bundle() != nullptr;
    if (success->value)
        reporter->ReportAssetBundleDownloadCompleted(url, id, static_cast<int>(download->DownloadedBytes()));
    else
        reporter->ReportAssetBundleDownloadFailed(url, id, FailureOf(*download));
}

} // namespace fizzmere::content
