#pragma once

#include "content/bundles/AssetBundleAnalyticsReporter.h"
#include "content/bundles/AssetBundleDownloader.h"
#include "content/bundles/AvailableAssetBundles.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Bundles.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::content {

/// The real downloader over a loopback server and a list that the test writes.
class BundleTest : public BootedGameTest
{
protected:
    struct List : IAvailableAssetBundleHandler
    {
        const AssetBundleList& AvailableAssetBundles() const override { return bundles; }

        AssetBundleList bundles;
    };

    /// Serves a bundle whose "Text" is its own path, and gives its address.
    std::string Serve(const std::string& path, std::map<std::string, std::string> files = {})
    {
        files.emplace("Text.txt", path);
        server.Serve(path, ZipBundle(files));
        return server.Url(path);
    }

    void Offer(AssetBundleList bundles)
    {
        list->bundles = std::move(bundles);
        list->AvailableAssetBundlesUpdated.Raise(list->bundles);
    }

    DownloadResult Download(const std::string& url, const std::string& id = {})
    {
        const auto result = New<EnumeratorResult<DownloadResult>>();
        RunToEnd(downloader->DownloadAssetBundle(url, result, {}, id));
        return result->value;
    }

    /// The names of the events since the last call.
    std::vector<std::string> TakeEvents()
    {
        const std::vector<std::string> names = log->Names();
        log->events.clear();
        return names;
    }

    LoopbackServer server;
    Ref<List> list = New<List>();
    Ref<RecordingAnalytics> log = New<RecordingAnalytics>();
    Ref<AssetBundleAnalyticsReporter> reporter = New<AssetBundleAnalyticsReporter>(log, list);
    Ref<IAssetBundleDownloader> downloader = New<AssetBundleDownloader>(reporter);
};

} // namespace fizzmere::content
