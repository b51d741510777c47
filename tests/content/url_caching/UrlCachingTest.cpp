/*
 * Downloads files by address into a folder of the cache and loads textures from there, with each
 * step and failure reported to analytics. Cache runs one download to its end, and the tests then
 * compare the reported events, the files on disk and the width of the texture. The last test takes
 * the same path through the prerequisites of a booted game.
 */
#include "content/url_caching/UrlCaching.h"

#include "engine/EngineLog.h"
#include "engine/render/Texture.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::content {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class UrlCaching : public BootedGameTest
{
protected:
    bool Cache(const std::string& url)
    {
        const auto success = New<EnumeratorResult<bool>>();
        RunToEnd(cacher->Cache(url, success));
        return success->value;
    }

    LoopbackServer server;
    Ref<RecordingAnalytics> log = New<RecordingAnalytics>();
    Ref<IUrlCacher> cacher = New<UrlCacher>(log, "pictures");
};

TEST_F(UrlCaching, DownloadsOnce)
{
    server.Serve("/cat.png", Files::ReadBytes(Folders::Installation() / "assets/portrait-0.picture"));
    const std::string url = server.Url("/cat.png?v=2");
    EXPECT_FALSE(Files::FolderExists(Folders::Cache() / "pictures"));
    // The first question creates the folder; constructing the cacher does not.
    EXPECT_FALSE(cacher->IsCached(url));
    EXPECT_TRUE(Files::FolderExists(Folders::Cache() / "pictures"));
    EXPECT_THAT(cacher->GetAllCached(), IsEmpty());
    // An address that is not cached gives a texture one pixel wide, not null, so the width tells
    // the two cases apart.
    EXPECT_EQ(cacher->LoadTextureFromCache(url)->Width(), 1);

    EXPECT_TRUE(Cache(url));
    // Succeeds from the file on disk, which is why the four events below appear only once.
    EXPECT_TRUE(Cache(url));
    EXPECT_THAT(log->Names(), ElementsAre("urlCachingStarted", "urlCachingCompleted", "urlCachingWriteAllBytesStarted",
                                          "urlCachingWriteAllBytesCompleted"));
    // The name is 32 hexadecimal digits followed by the ending, which keeps the query.
    EXPECT_THAT(cacher->GetAllCached().at(0).filename().string(), testing::MatchesRegex("[0-9A-F]{32}\\.png\\?v=2"));
    EXPECT_GT(cacher->LoadTextureFromCache(url)->Width(), 1);
    // The query alone would exceed the length that common file systems allow for a name, yet the
    // download must succeed.
    EXPECT_TRUE(Cache(url + std::string(400, 'x')));
    // Slashes and dots in the query must not move the file out of the folder.
    EXPECT_EQ(cacher->GetCachePath("https://host/a.png?to=../../x").parent_path(), Folders::Cache() / "pictures");
}

TEST_F(UrlCaching, AFailureIsReportedAndLeavesNoFile)
{
    server.Serve("/empty", "");
    server.Route("/torn", [](const auto&) {
        return LoopbackServer::Reply{.body = "0123456789", .delivery = LoopbackServer::Delivery::Torn};
    });
    // The first address is refused as such; the others fail as requests, and an empty reply counts
    // as a failure too.
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1/https", "IsValidUrl error"},
        {server.Url("/missing"), "WWW Request error"},
        {server.Url("/empty"), "WWW Request error"},
        {server.Url("/torn"), "WWW Request error"},
    };
    for (const auto& [url, errorName] : cases)
    {
        EXPECT_FALSE(Cache(url)) << url;
        EXPECT_EQ(log->events.back().Get("errorName").ToString(), errorName);
    }
    EXPECT_THAT(cacher->GetAllCached(), IsEmpty());

    server.Serve("/fine", "fine");
    // A file sits where the folder would have to be, so the download works but the write fails.
    Files::Write(Folders::Cache() / "blocked", "in the way");
    cacher = New<UrlCacher>(log, "blocked");
    EXPECT_FALSE(Cache(server.Url("/fine")));
    EXPECT_EQ(log->events.back().Get("errorName").ToString(), "WriteAllBytes error");
}

TEST_F(UrlCaching, ADamagedPictureIsSaidAndFetchedAgain)
{
    const std::string picture = Files::ReadBytes(Folders::Installation() / "assets/portrait-0.picture");
    server.Serve("/cat.png", picture);
    const std::string url = server.Url("/cat.png");
    ASSERT_TRUE(Cache(url));
    // Half a picture still counts as cached, because the file exists; the damage shows only on
    // loading.
    Files::Write(cacher->GetCachePath(url), picture.substr(0, picture.size() / 2));

    std::vector<std::string> warnings;
    const EventToken token =
        EngineLog::Logged().Subscribe([&](const EngineLogEntry& entry) { warnings.push_back(entry.message); });
    EXPECT_EQ(cacher->LoadTextureFromCache(url)->Width(), 1);
    // Unsubscribed here, since the callback refers to a local list.
    EngineLog::Logged().Unsubscribe(token);
    EXPECT_THAT(warnings, ElementsAre(testing::HasSubstr("is damaged; it is downloaded again")));
    // Loading has dropped the damaged file, so the next call downloads it instead of trusting the
    // disk.
    EXPECT_FALSE(cacher->IsCached(url));
    EXPECT_TRUE(Cache(url));
    EXPECT_GT(cacher->LoadTextureFromCache(url)->Width(), 1);
}

TEST_F(UrlCaching, AFailedPrerequisiteIsTriedAgainByTheNextRun)
{
    BootGame();
    const auto prerequisites = Built<IPrerequisites>();
    const PrerequisiteList offer{New<UrlCacherPrerequisite>(server.Url("/offer.png"))};
    RunToEnd(prerequisites->ResolvePrerequisites(offer));
    EXPECT_FALSE(prerequisites->ArePrerequisitesResolved(offer));
    // A failed item counts as finished for the progress, so 1 does not mean resolved.
    EXPECT_EQ(prerequisites->GetProgressForPrerequisites(offer), 1);

    // The content is no image, but caching does not look inside it.
    server.Serve("/offer.png", "picture");
    RunToEnd(prerequisites->ResolvePrerequisites(offer));
    EXPECT_TRUE(prerequisites->ArePrerequisitesResolved(offer));
    // A cacher made separately by the factory finds the file that the prerequisite stored.
    EXPECT_TRUE(Built<IPrerequisitesUrlCacherFactory>()->Create()->IsCached(server.Url("/offer.png")));
}

} // namespace
} // namespace fizzmere::content
