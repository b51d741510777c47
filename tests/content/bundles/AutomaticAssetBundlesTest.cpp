/*
 * Checks the way from an asset identifier to a loaded bundle: its hash finds a file name in a
 * database, the file is fetched from the host, and the loader then takes it from the cache. The
 * first tests work on identifiers and the registry alone. The others boot the game, or try to, and
 * one registers a database of its own for an asset that was not shipped.
 */
#include "content/bundles/AutomaticAssetBundles.h"

#include "content/bundles/UrlDatabase.h"
#include "core/Error.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "tests/content/bundles/BundleTest.h"

namespace fizzmere::content {
namespace {

using namespace testing;

Ref<AssetBundleUrlDatabase> DatabaseWith(const AssetIdentifier& identifier, std::string file)
{
    return New<AssetBundleUrlDatabase>(std::vector<AssetBundleDatabaseEntry>{{identifier.GetHashCode(), file}});
}

TEST(AssetIdentifierTest, HashesAndNamesItselfWhateverTheOrderOfItsTags)
{
    const auto hash = [](std::vector<std::string> tags) { return AssetIdentifier{"abc", tags}.GetHashCode(); };
    // The fixed number pins the hash, since database entries are found by it and a changed
    // algorithm would miss them. Two equal tags cancel out, so {"x", "x"} hashes like no tags.
    EXPECT_EQ(hash({}), -320589142);
    EXPECT_EQ(hash({"x", "x"}), hash({}));
    EXPECT_EQ(hash({"x", "y"}), hash({"y", "x"}));
    EXPECT_NE(hash({"x", "y"}), hash({}));

    // Space, slash and dot become underscores. Tags are sorted by their bytes: capital Z comes
    // before h, and Ä, which is not ASCII, after both.
    EXPECT_EQ((AssetIdentifier{"Map Segment/3", {"hd", "Älpha", "Z.1"}}.GetFilenameId()), "Map_Segment_3-Z_1-hd-Älpha");
    EXPECT_TRUE(AssetIdentifier{"a"}.IsValid());
    EXPECT_FALSE((AssetIdentifier{"a", {""}}.IsValid() || AssetIdentifier{}.IsValid()));
}

TEST(UrlDatabaseRegistryTest, LooksUpInTheFirstDatabaseButListsTheLast)
{
    const AssetIdentifier tree{"Tree"};
    const auto embedded = DatabaseWith(tree, "embedded");
    embedded->Initialize();
    const auto registry = New<UrlDatabaseRegistry>(embedded);
    EXPECT_EQ(registry->GetEntry(tree).filename, "embedded");

    const auto first = DatabaseWith(tree, "first");
    // Registered databases go ahead of the embedded one in lookups, and the earliest registered
    // wins: the answer is "first" until that one is unregistered, although Entries already lists
    // "last".
    registry->RegisterDatabase(first);
    registry->RegisterDatabase(DatabaseWith(tree, "last"));
    EXPECT_EQ(registry->GetEntry(tree).filename, "first");
    EXPECT_THAT(registry->Entries(), ElementsAre(Field(&AssetBundleDatabaseEntry::filename, "last")));

    registry->UnregisterDatabase(first);
    EXPECT_EQ(registry->GetEntry(tree).filename, "last");
    EXPECT_THAT([&] { registry->GetEntry({"Bush"}); },
                ThrowsMessage<Error>("No entry found in any database for asset ID Bush"));
}

class AutomaticAssetBundlesTest : public BundleTest
{
protected:
    void Boot()
    {
        // The host is set before the boot, and the log made after it, because it wraps the
        // analytics that the boot has built.
        Settings::Set("AUTOMATIC_ASSETBUNDLES_HOST", server.Url());
        BootGame();
        log = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    }

    DownloadResult Request(const AssetIdentifier& identifier)
    {
        const auto result = New<EnumeratorResult<DownloadResult>>();
        const auto request = Built<IDownloadRequestFactory>()->CreateRequest(identifier);
        RunToEnd(request->Download(result, [this](float share) { progress.push_back(share); }));
        return result->value;
    }

    std::vector<float> progress;
};

TEST_F(AutomaticAssetBundlesTest, AShippedBundleLoadsWithoutADownload)
{
    Boot();
    const AssetIdentifier paw{"SamplePaw"};
    EXPECT_TRUE(Built<ISynchronousAssetBundleLoader>()->IsReadyToLoad(paw));
    EXPECT_TRUE(Built<ISynchronousAssetBundleLoader>()->Load(paw)->Contains("SamplePaw"));
    EXPECT_TRUE(Request(paw).Success());
    EXPECT_THAT(progress, ElementsAre(0, 1));
    EXPECT_THAT(TakeEvents(), Each(Not(StartsWith("assetBundle"))));
}

TEST_F(AutomaticAssetBundlesTest, AnyOtherIsReadyOnceItHasComeFromTheHost)
{
    Boot();
    const AssetIdentifier tree{"Big Tree", {"hd"}};
    const auto querier = Built<IExistenceQuerier>();
    const auto loader = Built<ISynchronousAssetBundleLoader>();
    EXPECT_FALSE(querier->DoesAssetBundleExist(tree));

    // The path on the host is /fizzmere/ plus the file name from the database. Registering makes
    // the bundle exist, but Load returns nothing until a download has put it into the cache.
    Serve("/fizzmere/tree-1");
    Built<IUrlDatabaseRegistry>()->RegisterDatabase(DatabaseWith(tree, "tree-1"));
    EXPECT_TRUE(querier->DoesAssetBundleExist(tree));
    EXPECT_FALSE(querier->IsAssetBundleCached(tree));
    EXPECT_FALSE(loader->Load(tree));

    EXPECT_TRUE(Request(tree).Success());
    EXPECT_EQ(log->Last("assetBundleDownloadCompleted").Get("AssetBundleId").ToString(), "Big_Tree-hd");
    EXPECT_TRUE(querier->IsAssetBundleCached(tree));
    EXPECT_TRUE(loader->Load(tree));
}

TEST_F(AutomaticAssetBundlesTest, TheBootNeedsTheDatabase)
{
    // Without this resource the boot itself throws, so a missing database shows up at once rather
    // than at the first request.
    Resources::Override("AutomaticAssetBundleUrlDatabase.asset", std::nullopt);
    EXPECT_THAT(BootGame, ThrowsMessage<std::exception>(HasSubstr("AssetBundleUrlDatabase could not be created")));
}

} // namespace
} // namespace fizzmere::content
