/*
 * Checks where the map's settings and view setup come from: a theme bundle first, then the latest
 * downloaded bundle, and the built-in resources last. One fake source acts both as the list of
 * bundles and as the downloader, so a test changes the list, raises its update event and steps
 * frames until the bundle has arrived. UpdateLevelDatabasesIfAvailable() then has to be called
 * before the new bundle counts. The base name of the images tells which settings are being served,
 * because each fake bundle carries its own address there.
 */
#include "map/streaming/MapStreamerCollection.h"

#include "content/bundles/AssetBundleDownloader.h"
#include "content/bundles/ManagedAssetBundleManager.h"
#include "engine/resources/AssetBundle.h"
#include "map/streaming/MapSettings.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::map {

namespace {

using namespace content;

/// Lists a bundle "Main" and serves it from memory: the settings, named after the bundle's address, and if asked the
/// view setup that they use. The address "offline" fails.
struct BundleSource : IAvailableAssetBundleHandler, AssetBundleDownloader
{
    BundleSource() : AssetBundleDownloader(nullptr) {}

    const AssetBundleList& AvailableAssetBundles() const override { return list; }
    bool IsAssetBundleCached(const std::string&) const override { return false; }

    // Finishes without waiting a frame. The two flags are read when the download runs, so a test
    // must set them before it lists the bundle.
    Routine DownloadAssetBundle(std::string url, Ref<EnumeratorResult<DownloadResult>> result, DownloadProgress,
                                std::string) override
    {
        if (url == "offline")
        {
            result->value.error = "no connection";
            co_return;
        }
        // For the address "spring" the settings get the imageFileBaseName "spring", which lets a
        // test tell two versions of "Main" apart. The doubled braces below are fmt's escapes for
        // single ones.
        std::map<std::string, std::string> files;
        if (hasSettings)
            files["Mainmapsettings.asset"] = fmt::format(
                R"({{"class": "MapSettings", "imageFileBaseName": "{}", "mapSetupAsset": "MainMapViewSetup"}})", url);
        if (hasViewSetup)
            files["MainMapViewSetup.asset"] = R"({"class": "MapViewSetup", "levelDots": 3})";
        result->value.assetBundle = AssetBundle::LoadFromMemory(ZipBundle(files));
        co_return;
    }

    AssetBundleList list;
    bool hasSettings = true;
    bool hasViewSetup = false;
};

class MapStreamerCollectionTest : public EngineTest
{
protected:
    // The manager takes the source twice, as the handler of available bundles and as the
    // downloader. Its pause check answers false, so loading is never held back.
    Ref<MapStreamerCollection> Collection() const
    {
        return New<MapStreamerCollection>(
            New<ManagedAssetBundleManager>(ManagedAssetBundleManager::PauseLoadingCheck{[] { return false; }}, source,
                                           source),
            analytics);
    }

    /// Lists the bundle and lets it arrive, without consuming it.
    void ListTheBundle(std::string url = "spring") const
    {
        // The list is replaced before the event is raised, so that whoever reads it in response
        // finds the new one. The same name with another address acts as a new version of the
        // bundle.
        source->list = {{"Main", {.url = std::move(url)}}};
        source->AvailableAssetBundlesUpdated.Raise(source->list);
        Step(10);
    }

    Ref<BundleSource> source = New<BundleSource>();
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
};

TEST_F(MapStreamerCollectionTest, FollowsTheLatestBundleAndFallsBackOnTheResources)
{
    const auto source = New<BundleSource>();
    const auto bundles = New<ManagedAssetBundleManager>(
        ManagedAssetBundleManager::PauseLoadingCheck{[] { return false; }}, source, source);
    const auto collection = New<MapStreamerCollection>(bundles, New<RecordingAnalytics>());
    // Runs one full round, from the listing to the consumed bundle, and returns the name that
    // marks the settings then being served.
    const auto imagesAfterListing = [&](AssetBundleList list) {
        source->list = std::move(list);
        source->AvailableAssetBundlesUpdated.Raise(source->list);
        Step(10);
        collection->UpdateLevelDatabasesIfAvailable();
        return collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->imageFileBaseName;
    };

    EXPECT_EQ(imagesAfterListing({{"Main", {.url = "spring"}}}), "spring");
    EXPECT_EQ(imagesAfterListing({{"Main", {.url = "summer"}}}), "summer");
    EXPECT_TRUE(collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main)) << "the bundle has none";
    // A bundle that is taken off the list stops serving even though it was consumed before.
    EXPECT_EQ(imagesAfterListing({}), "worldmap");
}

TEST_F(MapStreamerCollectionTest, ABundleCountsOnlyOnceConsumed)
{
    source->hasViewSetup = true;
    const auto collection = Collection();
    ListTheBundle();
    EXPECT_EQ(collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->imageFileBaseName, "worldmap");
    EXPECT_FALSE(collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main)->assetBundle);

    collection->UpdateLevelDatabasesIfAvailable();
    const auto settings = collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main);
    const auto setup = collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main);
    EXPECT_EQ(settings->imageFileBaseName, "spring");
    EXPECT_EQ(setup->levelDots, 3);
    // The bundle's JSON says nothing of assetBundle, so the field is filled in on loading. The
    // built-in setup leaves it empty, which is how the tests tell the two apart.
    EXPECT_TRUE(setup->assetBundle);
    EXPECT_EQ(settings->mapSetupAsset, setup) << "the segments reach the bundle through the settings";
}

TEST_F(MapStreamerCollectionTest, SettingsOfABundleServeOnlyAlongWithItsViewSetup)
{
    source->hasViewSetup = true;
    const auto collection = Collection();
    ListTheBundle();
    collection->UpdateLevelDatabasesIfAvailable();
    // Proves that the bundle was serving at first; otherwise the built-in name expected below
    // could pass without any fallback having happened.
    ASSERT_EQ(collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->imageFileBaseName, "spring");

    // The next version fails to come, and the view setup is the built-in one until it does.
    ListTheBundle("offline");
    collection->UpdateLevelDatabasesIfAvailable();
    const auto setup = collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main);
    EXPECT_FALSE(setup->assetBundle);
    const auto settings = collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main);
    EXPECT_EQ(settings->imageFileBaseName, "worldmap");
    EXPECT_EQ(settings->mapSetupAsset, setup) << "the dots stand where the elements are";
}

TEST_F(MapStreamerCollectionTest, ABundleWithoutSettingsIsReportedAndTheBuiltInOnesServe)
{
    source->hasSettings = false;
    source->hasViewSetup = true;
    const auto collection = Collection();
    ListTheBundle();
    collection->UpdateLevelDatabasesIfAvailable();

    EXPECT_EQ(collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->imageFileBaseName, "worldmap");
    const auto& error = analytics->Last("clientError");
    EXPECT_EQ(error.Get("errorName"), Any("[MapStreamerCollection] Cant find Map Settings in asset bundle"));
    EXPECT_EQ(error.Get("data0"), Any("Mainmapsettings"));
    // Missing settings do not take the view setup of the same bundle out of use.
    EXPECT_EQ(collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main)->levelDots, 3);
}

TEST_F(MapStreamerCollectionTest, AThemeComesFirstUntilItIsRemoved)
{
    const auto source = New<BundleSource>();
    const auto collection = New<MapStreamerCollection>(
        New<ManagedAssetBundleManager>(ManagedAssetBundleManager::PauseLoadingCheck{[] { return false; }}, source,
                                       source),
        New<RecordingAnalytics>());
    const auto theme = AssetBundle::LoadFromMemory(
        ZipBundle({{"Wintermapsettings.asset", R"({"class": "MapSettings", "imageFileBaseName": "snow"})"},
                   {"WinterMapViewSetup.asset", R"({"class": "MapViewSetup", "levelDots": 7})"}}));

    // Assets are looked up under the theme's own identifier, "Wintermapsettings" where the map's
    // bundle has "Mainmapsettings".
    collection->AddThemeAssetBundle(MapIdentifier::Main, MapIdentifier("Winter"), theme);
    // Adding a null bundle leaves the theme that was added before it in place, as "snow" below
    // shows.
    collection->AddThemeAssetBundle(MapIdentifier::Main, MapIdentifier("Spring"), nullptr);
    EXPECT_EQ(collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->imageFileBaseName, "snow");
    const auto setup = collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main);
    EXPECT_EQ(setup->levelDots, 7);
    EXPECT_EQ(setup->assetBundle, theme);

    collection->RemoveThemeAssetBundle(MapIdentifier::Main);
    EXPECT_EQ(collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->imageFileBaseName, "worldmap");
    EXPECT_FALSE(collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main)->assetBundle);
    EXPECT_TRUE(theme->IsLoaded()) << "the theme's owner unloads it";
}

} // namespace

} // namespace fizzmere::map
