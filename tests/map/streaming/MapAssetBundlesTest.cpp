/*
 * Checks how requests for a map element's bundle share one download, and when the bundle is
 * unloaded. TreeBundles replaces the download with a routine that takes two frames and lists each
 * bundle it served, so the length of that list is the number of downloads. Request runs on its own
 * fiber and stores the answer; holding the bundle is a separate matter of paired
 * AcquireAssetBundle and ReleaseAssetBundle calls. A request whose fiber is terminated gets no
 * answer.
 */
#include "map/streaming/MapAssetBundles.h"

#include "engine/resources/AssetBundle.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/Bundles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::map {

namespace {

using content::DownloadResult;

/// Holds the bundle "assetBundleElement_Tree", which takes two frames to come.
struct TreeBundles : MapAssetBundleManager
{
    TreeBundles() : MapAssetBundleManager(nullptr, nullptr, New<RecordingAnalytics>()) {}
    bool Exists(const std::string& name) const override { return name == Tree; }

    Routine Fetch(std::string, Result result) override
    {
        co_yield NextFrame;
        co_yield NextFrame;
        result->value.assetBundle = AssetBundle::LoadFromMemory(ZipBundle({{"Tree.template", "{}"}}));
        // Keeps a reference, so a test can still ask IsLoaded after the manager has let the bundle
        // go.
        served.push_back(result->value.assetBundle);
    }

    static inline const std::string Tree = MapAssetBundles::ElementBundleName("Tree");
    std::vector<Ref<AssetBundle>> served;
};

class MapAssetBundlesTest : public EngineTest
{
protected:
    /// Asks for a bundle on a fiber of its own, and keeps what the answer was.
    Ref<Fiber> Request(const std::string& name)
    {
        const auto fiber = New<Fiber>();
        fiber->Start(bundles->DownloadAssetBundleElement(name, [this](const DownloadResult& result) {
            answers.push_back(result.assetBundle ? result.assetBundle : nullptr);
            errors.push_back(result.error);
        }));
        // Returned so that a test can terminate the request while the download is under way.
        return fiber;
    }

    Ref<TreeBundles> bundles = New<TreeBundles>();
    std::vector<Ref<AssetBundle>> answers;
    std::vector<std::string> errors;
};

TEST_F(MapAssetBundlesTest, RequestersOfOneBundleShareItUntilTheLastLetsGo)
{
    const auto first = Request(TreeBundles::Tree);
    // Made before the first download has ended, yet it must not start another.
    const auto second = Request(TreeBundles::Tree);
    Step(6);
    ASSERT_EQ(bundles->served.size(), 1u);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], bundles->served[0]);
    EXPECT_EQ(answers[1], bundles->served[0]) << "the second takes the stored one";

    bundles->AcquireAssetBundle(TreeBundles::Tree);
    bundles->AcquireAssetBundle(TreeBundles::Tree);
    bundles->ReleaseAssetBundle(TreeBundles::Tree);
    EXPECT_TRUE(bundles->served[0]->IsLoaded());
    // The second release matches the second acquire and unloads the bundle; the two requests
    // themselves hold nothing.
    bundles->ReleaseAssetBundle(TreeBundles::Tree);
    EXPECT_FALSE(bundles->served[0]->IsLoaded());

    const auto log = New<RecordingLog>();
    bundles->ReleaseAssetBundle(TreeBundles::Tree);
    EXPECT_THAT(log->text,
                testing::HasSubstr("(assetbundle should exist at this point) prefabName = " + TreeBundles::Tree));
}

TEST_F(MapAssetBundlesTest, ABundleThatNobodyWaitsForIsUnloadedAndNotKept)
{
    const auto gone = Request(TreeBundles::Tree);
    Step();
    // One frame into a download of two: it still runs to its end and is served, but no callback is
    // left to take the bundle.
    gone->Terminate();
    Step(4);
    ASSERT_EQ(bundles->served.size(), 1u);
    EXPECT_FALSE(bundles->served[0]->IsLoaded());
    EXPECT_THAT(answers, testing::IsEmpty());

    Request(TreeBundles::Tree);
    Step(4);
    EXPECT_EQ(bundles->served.size(), 2u) << "a later request downloads it again";

    Request(MapAssetBundles::ElementBundleName("Rock"));
    // No step is needed before this, as an unknown name is answered while the fiber starts.
    EXPECT_EQ(errors.back(), "MapViewElement Assetbundle not present in available asset bundles");
    EXPECT_FALSE(answers.back());
}

} // namespace

} // namespace fizzmere::map
