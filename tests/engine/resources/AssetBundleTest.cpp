/*
 * Checks bundles of assets packed as zip archives, from loading and naming to unloading, and their
 * download through a cache on disk. Most tests share one small archive, loaded from memory or
 * served by a local server. A download advances with the engine's frames, so the fixture's helper
 * steps them until it is done, whether it succeeded or not. A bundle already in the cache, or
 * packaged with the program, is ready without a frame.
 */
#include "engine/resources/AssetBundle.h"

#include "engine/render/Texture.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/BundleDownload.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Process.h"

namespace fizzmere {
namespace {

using namespace testing;

class AssetBundleTest : public EngineTest
{
protected:
    // Waits for the end and not for success: a failed download counts as done too, and the caller
    // looks at the bundle or the error text. The expectation does not stop the test if the limit
    // of 3600 is reached.
    static Ref<BundleDownload> Download(std::string url)
    {
        const auto download = New<BundleDownload>(std::move(url));

        // On a busy machine a large download takes many frames.
        EXPECT_TRUE(StepUntil([&] { return download->IsDone(); }, 3600));
        return download;
    }

    static std::vector<Files::Path> CacheFiles()
    {
        return Files::List(Folders::Cache(), "*", Files::Search::AllFolders);
    }

    // Cat builds on Test/Pet, which the archive does not hold, so a test that loads Cat first
    // provides that template through Resources::Override.
    const std::string zip = ZipBundle({{"Texts/Hello.txt", "purr"}, {"Cat.template", R"({"base": "Test/Pet"})"}});
};

TEST_F(AssetBundleTest, FindsItsOwnAssetsByAnyFormOfTheirName)
{
    Resources::Override("Test/Pet.template", R"({"#Tail": {}})");
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(zip);

    // With and without the folder, and with and without the extension; all four must lead to the
    // same asset.
    for (const char* name : {"Texts/Hello", "Texts/Hello.txt", "Hello", "Hello.txt"})
    {
        EXPECT_TRUE(bundle->Contains(name)) << name;
        EXPECT_EQ(bundle->LoadAsset<TextAsset>(name), bundle->LoadAll<TextAsset>().at(0)) << name;
    }
    // The end of a name is not enough: it has to start at the beginning of the path or after a
    // folder.
    EXPECT_FALSE(bundle->Contains("ello"));
    EXPECT_FALSE(bundle->LoadAsset<Texture>("Hello"));
    // Test/Pet can be loaded as the base of Cat, yet asking the bundle for it gives nothing, as it
    // is not one of its own assets. The tail found in Cat comes from that base.
    EXPECT_FALSE(bundle->LoadAsset<SceneObject>("Test/Pet"));
    EXPECT_TRUE(bundle->LoadAsset<SceneObject>("Cat")->Find("Tail"));
}

TEST_F(AssetBundleTest, UnloadsWithOrWithoutItsObjects)
{
    Resources::Override("Test/Pet.template", "{}");
    for (const auto objects : {AssetBundle::Objects::Keep, AssetBundle::Objects::Destroy})
    {
        Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(zip);
        // A weak reference, so that the test does not itself keep the object alive.
        const Weak<SceneObject> cat = bundle->LoadAsset<SceneObject>("Cat");
        bundle->Unload(objects);
        EXPECT_FALSE(bundle->IsLoaded());
        EXPECT_FALSE(bundle->LoadAsset<SceneObject>("Cat"));

        // Letting go of the bundle must not undo the choice made when unloading: the object
        // outlives it only with Keep.
        bundle = nullptr;
        EXPECT_EQ(bool(cat), objects == AssetBundle::Objects::Keep);
    }
}

TEST_F(AssetBundleTest, RefusesUnsoundArchives)
{
    std::string flipped = ZipBundle({{"A.txt", "purr"}}, false);
    // Turns "purr" into "burr" within the archive, which needs the text to be stored as it is. The
    // length stays the same, so the sizes cannot give the damage away, but the checksum can.
    flipped[flipped.find("purr")] = 'b';

    // The size that the archive's directory declares for its first file.
    const auto claiming = [&](std::uint32_t size) {
        std::string forged = ZipBundle({{"A.txt", std::string(1000, 'a')}});
        // In a zip, the unpacked size stands 24 bytes into a file's entry in the directory. The
        // real content is 1000 bytes, so a claim of 10 is too small, while the claim beyond the
        // limit is refused as too large.
        std::memcpy(&forged[forged.find("PK\1\2") + 24], &size, sizeof size);
        return forged;
    };

    const std::pair<std::string, const char*> cases[] = {
        {"", "B: not a zip file"},
        {zip.substr(0, zip.size() - 30), "B: not a zip file"},
        {flipped, "B, A.txt: the file is damaged"},
        {claiming(10), "B, A.txt: the file is damaged"},
        {claiming(AssetBundle::MaxUnpackedSize + 1), "B, A.txt: the bundle is too large"},
        {ZipBundle({{"a/../../A.txt", ""}}), "B, a/../../A.txt: this name leads out of the bundle"},
        {ZipBundle({{"/A.txt", ""}}), "B, /A.txt: this name leads out of the bundle"},
    };
    for (const auto& [bytes, message] : cases)
    {
        // The constructor reports the reason by throwing, while the loading function turns the
        // same failure into an empty reference.
        EXPECT_THAT([&] { return New<AssetBundle>(bytes, "B"); }, ThrowsMessage<AssetError>(StrEq(message)));
        EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes));
    }
    EXPECT_FALSE(AssetBundle::LoadFromFile(ScratchPath("missing")));
}

TEST_F(AssetBundleTest, DownloadsOnceAndThenLoadsWithoutAFrame)
{
    LoopbackServer server;
    server.Serve("/cat", zip);
    // The query holds "../" to show that the address does not shape the path in the cache: the
    // file's name is expected to be 64 hexadecimal digits.
    const std::string url = server.Url("/cat?v=../1");

    EXPECT_EQ(Download(url)->DownloadedBytes(), std::ssize(zip));
    EXPECT_FALSE(BundleDownload::IsCached(server.Url("/cat?v=2")));
    ASSERT_THAT(CacheFiles(), SizeIs(1));
    EXPECT_THAT(CacheFiles()[0].filename().native(), MatchesRegex("[0-9a-fA-F]{64}"));

    // No frame is stepped here, so being done at once means that the cache served it, as the
    // server's count of one request confirms.
    const auto again = New<BundleDownload>(url);
    ASSERT_TRUE(again->IsDone());
    EXPECT_EQ(again->Bundle()->LoadAsset<TextAsset>("Hello")->Text(), "purr");
    EXPECT_THAT(server.Requests(), SizeIs(1));

    // The spoilt file costs one failed load. The next download has to succeed, so that file must
    // not stay in use.
    Files::Write(CacheFiles()[0], "rotten");
    EXPECT_FALSE(Download(url)->Bundle());
    EXPECT_TRUE(Download(url)->Bundle());
}

TEST_F(AssetBundleTest, AFailedDownloadLeavesNothingInTheCache)
{
    LoopbackServer server;
    server.Route("/torn",
                 [&](auto&) { return LoopbackServer::Reply{.body = zip, .delivery = LoopbackServer::Delivery::Torn}; });
    server.Serve("/huge", std::string(AssetBundle::MaxPackedSize + 1, 'a'));
    server.Serve("/page", "<html>");

    for (const std::string path : {"/torn", "/huge", "/missing", "/page"})
    {
        const Ref<BundleDownload> download = Download(server.Url(path));
        EXPECT_FALSE(download->Bundle()) << path;
        // The page arrives without a fault but is no bundle, so its error text is empty although
        // there is no bundle. An empty error text alone therefore does not mean success.
        EXPECT_EQ(download->ErrorText().empty(), path == "/page") << path;
    }
    EXPECT_THAT(CacheFiles(), IsEmpty());
}

TEST_F(AssetBundleTest, APackagedAddressReachesOnlyThePackagedBundles)
{
    const auto packaged = New<BundleDownload>(BundleDownload::PackagedUrl("Sample.bundle"));
    ASSERT_TRUE(packaged->IsDone());
    EXPECT_TRUE(packaged->Bundle()->LoadAsset<Texture>("SamplePaw"));

    // A sound archive, so that only its address can be the reason for the refusal.
    const std::string outside = ScratchPath("outside.bundle");
    Files::Write(outside, zip);
    for (const std::string& url : {BundleDownload::PackagedUrl("../Bundles/Sample.bundle"),
                                   BundleDownload::PackagedUrl(outside), "jar:file://" + outside, "file://" + outside})
        EXPECT_THAT(Download(url)->ErrorText(), Not(IsEmpty())) << url;
}

} // namespace
} // namespace fizzmere
