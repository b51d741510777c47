/*
 * Streams textures out of bundles onto renderers in the scene and fetches bundles ahead for the
 * levels a player has reached. Streamers come from JSON with just a bundle name and are not handed
 * the manager, which the fixture makes through CreateInstance before any of them exists. The
 * player object supplies the list, the level and a pending flag that the manager reads and clears.
 */
#include "content/bundles/TextureStreamerAssetBundleManager.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "tests/content/bundles/BundleTest.h"
#include "tests/support/Templates.h"

namespace fizzmere::content {
namespace {

using namespace testing;

// The level is fixed at 10, the border that the caching test works with.
struct Player : TextureStreamerAssetBundleManager::IDataProvider
{
    explicit Player(Ref<IAvailableAssetBundleHandler> list) : list(std::move(list)) {}

    Ref<IAvailableAssetBundleHandler> GetAssetBundleManager() const override { return list; }
    int FarthestCompletedLevelHumanNumber() const override { return 10; }
    bool PendingDoUpdateAssetBundles() const override { return isPending; }
    void SetPendingDoUpdateAssetBundles(bool pending) override { isPending = pending; }

    Ref<IAvailableAssetBundleHandler> list;
    bool isPending = false;
};

class TextureStreamerTest : public BundleTest
{
protected:
    std::string ServeSky()
    {
        return Serve("/sky", {{"Sky.png", Files::ReadBytes(Folders::Installation() / "assets/portrait-0.picture")}});
    }

    static Weak<SceneObject> AddStreamer()
    {
        const auto object = InstantiateJson(R"({"MeshRenderer": {}, "TextureStreamer": {"assetBundleName": "Sky"}})");
        // Each object gets its own material, so equal textures later on do not come from a shared
        // material.
        object->GetComponent<MeshRenderer>()->SetSharedMaterial(New<Material>("Unlit/Texture"));
        return object;
    }

    static Ref<Texture> TextureOf(const Weak<SceneObject>& object)
    {
        // Null until the streamer has put its texture in place.
        return object->GetComponent<MeshRenderer>()->SharedMaterial()->MainTexture();
    }

    DownloadResult Ask(const std::string& name)
    {
        // Filled by the callback, which may refer to this local because RunToEnd returns only when
        // the download is over.
        DownloadResult answer;
        RunToEnd(manager->DownloadAssetBundle(name, [&](const DownloadResult& result) { answer = result; }));
        return answer;
    }

    Ref<Player> player = New<Player>(list);
    Ref<TextureStreamerAssetBundleManager> manager =
        TextureStreamerAssetBundleManager::CreateInstance(player, downloader);
};

TEST_F(TextureStreamerTest, StreamersWaitForTheListAndShareABundleUntilTheLastIsGone)
{
    const auto first = AddStreamer(), second = AddStreamer();
    // Ten frames pass with an empty list, and the streamers must go on waiting instead of giving
    // up.
    Step(10);
    Offer({{"Sky", {ServeSky()}}});
    ASSERT_TRUE(StepUntil([&] { return TextureOf(first) && TextureOf(second); }));
    EXPECT_EQ(TextureOf(first), TextureOf(second));

    // Asking for the bundle does not count as a use: it is unloaded with the second streamer
    // although this reference still exists.
    const Ref<AssetBundle> bundle = Ask("Sky").assetBundle;
    first->DestroyNow();
    EXPECT_TRUE(bundle->IsLoaded());
    second->DestroyNow();
    EXPECT_FALSE(bundle->IsLoaded());
}

TEST_F(TextureStreamerTest, AFailureOrADestroyedStreamerLeavesTheManagerFree)
{
    Offer({{"Sky", {ServeSky()}}, {"Sea", {server.Url("/missing")}}});
    const auto shortLived = AddStreamer();
    Step();
    ASSERT_FALSE(TextureOf(shortLived));
    // The streamer goes while its texture is still on the way; later requests must run all the
    // same, and its bundle still ends up in the cache.
    shortLived->DestroyNow();

    EXPECT_EQ(Ask("Land").error, "Assetbundle not present in available asset bundles");
    EXPECT_THAT(Ask("Sea").error, StartsWith("TextureStreamerAssetBundleManager/DownloadAssetInternal. Failed"));
    EXPECT_TRUE(downloader->IsAssetBundleCached(server.Url("/sky")));
}

TEST_F(TextureStreamerTest, TheBundlesOfReachedLevelsAreCachedOnce)
{
    // Pairs a level with a bundle name. At level 10, "Near" is due and "Far" is not, while
    // "Unlisted" is due but has no address in the list and is passed over, which leaves one
    // request.
    Resources::Override("TextureStreamerSettings.asset", R"({"class": "TextureStreamerSettings",
        "assetBundlesToCacheAtLevelUnlock": [[1, "Unlisted"], [10, "Near"], [11, "Far"]]})");
    Offer({{"Near", {Serve("/near by")}}, {"Far", {Serve("/far")}}});

    player->isPending = true;
    StepSeconds(1);
    EXPECT_FALSE(player->isPending);
    // The path with a space is found in the cache under its escaped form.
    EXPECT_TRUE(downloader->IsAssetBundleCached(server.Url("/near%20by")));
    EXPECT_THAT(server.Requests(), SizeIs(1));
    EXPECT_EQ(RunToEnd(manager->DownloadNonCachedAssetBundles(10)), 0);
}

} // namespace
} // namespace fizzmere::content
