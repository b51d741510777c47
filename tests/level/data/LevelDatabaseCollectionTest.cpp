/*
 * Serves made-up asset bundles to a LevelDatabaseCollection and checks when a downloaded level
 * database replaces the current one. Downloading and switching are separate steps: Deliver fetches
 * the bundle, and UpdateLevelDatabasesIfAvailable puts it to use or reports why it cannot.
 */
#include "level/data/LevelDatabaseCollection.h"

#include "content/bundles/ManagedAssetBundleManager.h"
#include "level/data/LevelDifficultyModifiers.h"
#include "tests/content/bundles/BundleTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::level {
namespace {

using content::ManagedAssetBundleManager;
using map::MapIdentifier;

class LevelDatabaseCollectionTest : public content::BundleTest
{
protected:
    void Deliver(const std::map<std::string, std::string>& files)
    {
        // The 512 in the bundle's name is the revision the database reports once it is in use.
        Offer({{"Main", {Serve("/main", files), "a-b-c-d-512-e.assetbundle"}}});
        collection->RegisterLevelDatabaseListener(MapIdentifier::Main);
        Step(20);
    }

    Ref<LevelDatabase> Main() const { return collection->GetLevelDatabase<LevelDatabase>(MapIdentifier::Main); }

    // Must stay declared above the collection, whose initializer takes it; members are initialized
    // in the order of declaration.
    Ref<RecordingAnalytics> errors = New<RecordingAnalytics>();
    Ref<LevelDatabaseCollection> collection = New<LevelDatabaseCollection>(
        New<ManagedAssetBundleManager>(ManagedAssetBundleManager::PauseLoadingCheck{[] { return false; }}, downloader,
                                       list),
        errors, New<LevelDifficultyModifiersRegistry>());
};

TEST_F(LevelDatabaseCollectionTest, ADownloadTakesOverWhenConsumedGateLevelsIncluded)
{
    Deliver({
        {"Mainleveldatabase.asset",
         R"({"class": "Fizzmere.MainLevelDatabase", "levelStubs": [["GateMetaData", {}, "Far/Gate1.asset"]]})"},
        {"Gate1.asset", R"({"class": "Fizzmere.GateAsset", "levelStubs": [["", "", "Far/Level01.asset"]]})"},
        {"Level01.asset", R"({"class": "Fizzmere.DummyLevelAsset"})"},
    });
    // The bundle has been fetched, but the database in use is still one without bundle
    // information.
    EXPECT_FALSE(Main()->assetBundleInfo);

    collection->UpdateLevelDatabasesIfAvailable();
    EXPECT_EQ(Main()->DatabaseRevision(), 512);
    // The path {0, 0} is the first level inside the first gate. Resolving it follows the stubs
    // from database to gate to level, all within the download.
    EXPECT_TRUE(Is<DummyLevelAsset>(LevelProxy(MapIdentifier::Main, {0, 0}).LevelAsset()));
}

TEST_F(LevelDatabaseCollectionTest, ADownloadWithoutADatabaseIsReportedAndPassedOver)
{
    Deliver({{"Other.txt", "nothing"}});
    collection->UpdateLevelDatabasesIfAvailable();

    // The earlier database with its 25 levels stays in use, and the single error names the asset
    // that was not found.
    EXPECT_EQ(Main()->NumberOfAvailableLevels(), 25);
    ASSERT_EQ(errors->events.size(), 1u);
    EXPECT_EQ(errors->events[0].Get("data0"), Any("Mainleveldatabase"));
}

} // namespace
} // namespace fizzmere::level
