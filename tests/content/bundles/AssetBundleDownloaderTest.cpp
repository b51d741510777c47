/*
 * Downloads bundles from a loopback server and checks the result or error text together with the
 * analytics events and the state of the cache. TakeEvents hands over the names of the events so
 * far and empties the log, so details in log->events have to be read before it, and indexes count
 * from the last call. Most failures come back as results; only the blocking load throws.
 */
#include "core/Error.h"
#include "engine/resources/AssetBundle.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/content/bundles/BundleTest.h"

namespace fizzmere::content {
namespace {

using namespace testing;
using AssetBundleDownloaderTest = BundleTest;

TEST_F(AssetBundleDownloaderTest, ReportsADownloadButNotALoadFromTheCache)
{
    const std::string url = Serve("/map");
    Offer({{"Map", {.url = url, .externalId = "ext-7"}}});

    EXPECT_TRUE(Download(url).Success());
    EXPECT_EQ(log->events.back().Get("AssetBundleId").ToString(), "ext-7");
    EXPECT_EQ(log->events.back().Get("BytesDownloaded").Get<int>(), std::ssize(ZipBundle({{"Text.txt", "/map"}})));
    EXPECT_THAT(TakeEvents(), ElementsAre("assetBundleDownloadStarted", "assetBundleDownloadCompleted"));

    // The second download is answered from the cache: it leaves no event, and the server still
    // counts one request.
    EXPECT_TRUE(Download(url).Success());
    EXPECT_TRUE(downloader->LoadAssetBundle(url).Success());
    EXPECT_THAT(TakeEvents(), IsEmpty());
    EXPECT_THAT(server.Requests(), SizeIs(1));
}

TEST_F(AssetBundleDownloaderTest, AFailureIsAResultAndAnEvent)
{
    const std::string url = server.Url("/map");
    const std::string failed = "Failed to download asset bundle. Url: " + url;
    EXPECT_EQ(Download(url).error, failed + ". Error: HTTP/1.1 404 Not Found");
    EXPECT_EQ(log->events.back().Get("AssetBundleId").ToString(), "UnavailableId");
    EXPECT_THAT(TakeEvents(), ElementsAre("assetBundleDownloadStarted", "assetBundleDownloadFailed"));

    // Now the server does answer, but with something that is no bundle; this adds a clientError,
    // which the 404 did not. The id passed in is reported, where without one it was
    // "UnavailableId".
    server.Serve("/map", "<html>");
    EXPECT_EQ(Download(url, "given").error, failed + ". AssetBundle is null!");
    EXPECT_EQ(log->events[1].Get("DownloadError").ToString(), "No asset bundle in result");
    EXPECT_EQ(log->events[1].Get("AssetBundleId").ToString(), "given");
    EXPECT_THAT(TakeEvents(), ElementsAre("assetBundleDownloadStarted", "assetBundleDownloadFailed", "clientError"));

    EXPECT_EQ(downloader->LoadAssetBundle(url).error,
              "AssetBundle '" + url + "' failed to load, because it was not cached.");
    EXPECT_THAT(TakeEvents(), ElementsAre("assetBundleLoadFromCacheFailed"));
}

TEST_F(AssetBundleDownloaderTest, ADamagedCacheEntryFailsOnceAndIsForgotten)
{
    const std::string url = Serve("/map");
    Download(url);
    TakeEvents();
    // One bundle has been cached, so the first file in the folder is its entry.
    Files::Write(Files::List(Folders::Cache() / "bundles").at(0), "rotten");

    EXPECT_EQ(downloader->LoadAssetBundle(url).error, "Failed to download asset bundle. AssetBundle was null.");
    EXPECT_THAT(TakeEvents(), ElementsAre("assetBundleLoadFromCacheFailed", "assetBundleLoadFromCacheFailed"));
    EXPECT_FALSE(downloader->IsAssetBundleCached(url));
}

TEST_F(AssetBundleDownloaderTest, FillsTheCacheAheadOrWhileBlocking)
{
    const auto success = New<EnumeratorResult<bool>>();
    RunToEnd(downloader->DownloadAssetBundleIntoCache(Serve("/a"), "a", success));
    EXPECT_TRUE(success->value && downloader->IsAssetBundleCached(server.Url("/a")));
    server.Serve("/page", "<html>");
    // success still holds true from the first run, so the false below must have been written by
    // this one.
    RunToEnd(downloader->DownloadAssetBundleIntoCache(server.Url("/page"), "page", success));
    EXPECT_FALSE(success->value);

    // Despite its name this also fetches what is not cached yet, and it blocks, so no RunToEnd is
    // needed.
    EXPECT_TRUE(downloader->LoadAssetBundleFromCache(Serve("/b"), "b")->Contains("Text"));
    EXPECT_THAT([&] { downloader->LoadAssetBundleFromCache(server.Url("/c"), "c"); },
                ThrowsMessage<Error>(StartsWith("Error loading asset bundle from cache. HTTP")));
}

TEST_F(AssetBundleDownloaderTest, SaysNothingOfFilesOnTheDevice)
{
    const std::pair<const char*, bool> cases[] = {
        {"HTTP://localhost/a", true}, {"sftp://cats.test/a", true},  {"sftp://localhost.test/a", true},
        {"jar:file://a!/b", false},   {"sftp://127.0.0.2:1", false}, {"/fizzmere/a", false},
    };
    for (const auto& [url, isReported] : cases)
    {
        reporter->ReportAssetBundleDownloadStarted(url, "");
        EXPECT_EQ(!TakeEvents().empty(), isReported) << url;
    }
}

} // namespace
} // namespace fizzmere::content
