/*
 * Checks which picture a map segment shows once it turns visible: a small image at once, then a
 * big one that may come from a bundle, and plain grey when neither is found. The fixture boots the
 * game, hangs one segment under a parent element and lets a bundle double record each name it is
 * asked for. A test first sets names, settings or bundle contents, then shows the segment, steps
 * some frames for the loading, and reads the result through the segment's material.
 */
#include "map/streaming/MapSegment.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "foundation/boot/ManagerRepository.h"
#include "map/streaming/MapAssetBundles.h"
#include "map/streaming/MapSettings.h"
#include "map/streaming/MapStreamerCollection.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Bundles.h"
#include "tests/support/RecordingAnalytics.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/quads/UITextureQuad.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fizzmere::map {

namespace {

/// A 2 x 2 picture, and so unlike any of the map's own.
std::string TinyPng()
{
    // The process id keeps test processes that run at the same time from overwriting or removing
    // each other's file.
    const auto path = std::filesystem::temp_directory_path() / fmt::format("fizzmere-segment-{}.png", getpid());
    Image(2, 2, Pixel::From({1, 0, 0, 1})).SavePng(path);
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

/// Serves every big image from a bundle of its own, after a frame, with or without the picture in it.
struct SegmentBundles : MapAssetBundleManager
{
    SegmentBundles() : MapAssetBundleManager(nullptr, nullptr, New<RecordingAnalytics>()) {}
    bool Exists(const std::string&) const override { return true; }

    Routine Fetch(std::string name, Result result) override
    {
        // The name is recorded before the wait, so a fetch that is dropped during that frame still
        // counts.
        requests.push_back(name);
        co_yield NextFrame;
        // Without the picture the bundle still arrives and loads, so the case tested is a missing
        // image and not a failed download.
        const auto files = hasPicture ? std::map<std::string, std::string>{{name + ".png", TinyPng()}}
                                      : std::map<std::string, std::string>{{"Note.txt", "none here"}};
        result->value.assetBundle = AssetBundle::LoadFromMemory(ZipBundle(files));
    }

    std::vector<std::string> requests;
    bool hasPicture = true;
};

class MapSegmentTest : public BootedGameTest
{
protected:
    MapSegmentTest()
    {
        BootGame();
        settings = foundation::ManagerRepository::Get<MapStreamerCollection>()->GetMapSettingsFromMapIdentifier(
            MapIdentifier::Main);
        content = SceneObject::Create("Content")->AddComponent<ui::UIElement>();
        content->SetSize({960, 4000});
        segment = SceneObject::Create("Segment", content->Owner())->AddComponent<MapSegment>();
        segment->SetSize(Vector2(960));
        segment->imageName = "worldmap_001";
        segment->imagePath = settings->ImageResourceFolder();
        segment->mapIdentifier = MapIdentifier::Main;
    }

    // Gives null while the quad has no material, as when the segment is hidden, so a test may
    // dereference the result only while it expects an image.
    Ref<Texture> Shown() const
    {
        const Ref<Material> material = segment->TextureQuad()->GetMaterial();
        return material ? material->MainTexture() : nullptr;
    }

    Ref<MapSettings> settings;
    Weak<ui::UIElement> content;
    // Default initialisers run before the constructor body, so the double already exists when
    // BootGame() is called.
    Ref<SegmentBundles> bundles = New<SegmentBundles>();
    Weak<MapSegment> segment;
};

TEST_F(MapSegmentTest, ShowsTheBuiltInImagesAndLooksNoFurther)
{
    segment->SetElementIsVisible(true);
    EXPECT_EQ(Shown()->Name(), "worldmap_001_small");
    Step(2);
    EXPECT_EQ(Shown()->Name(), "worldmap_001");
    // TinyPng() is 2 wide, so a greater width rules out a picture from the double.
    EXPECT_GT(Shown()->Width(), 2);
    EXPECT_EQ(segment->mapSettings, settings) << "found through the collection";
    EXPECT_THAT(bundles->requests, testing::IsEmpty());

    segment->SetElementIsVisible(false);
    EXPECT_FALSE(segment->Owner()->IsActiveSelf());
    EXPECT_FALSE(segment->TextureQuad()->GetMaterial()) << "it holds no image while hidden";
    Step();
    segment->SetElementIsVisible(true);
    EXPECT_FALSE(content->NeedsLayout()) << "the map around it stays as it is";
    segment->SetElementIsVisible(false);
    EXPECT_FALSE(content->NeedsLayout());
}

TEST_F(MapSegmentTest, AnImageThatIsNowhereLeavesItGrey)
{
    bundles->hasPicture = false;
    segment->imageName = "worldmap_077";
    segment->SetElementIsVisible(true);
    Step(6);
    EXPECT_THAT(bundles->requests, testing::ElementsAre("worldmap_077"));
    EXPECT_EQ(Shown()->GetImage().At(0, 0), Pixel::From({0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(MapSegmentTest, TheSmallImageComesFromTheBundleOfTheViewSetup)
{
    bundles->hasPicture = false;
    const auto setup = New<MapViewSetup>();
    const auto bundle = AssetBundle::LoadFromMemory(ZipBundle({{"worldmap_077_small.png", TinyPng()}}));
    setup->assetBundle = bundle;
    settings->mapSetupAsset = setup;
    segment->imageName = "worldmap_077";
    segment->SetElementIsVisible(true);
    Step(6);
    // The double's bundle holds only a note, so no big image replaces the small one, and the width
    // of 2 tells that it is the one from the view setup's bundle.
    EXPECT_EQ(Shown()->Name(), "worldmap_077_small");
    EXPECT_EQ(Shown()->Width(), 2);
}

TEST_F(MapSegmentTest, ABundleReplacesABuiltInImageOnlyWhereItMayAndHasOne)
{
    settings->allowUpdatingOfResourceMapSegments = true;
    for (const bool hasPicture : {true, false})
    {
        bundles->hasPicture = hasPicture;
        segment->SetElementIsVisible(true);
        Step(2);
        segment->SetElementIsVisible(false);
        segment->SetElementIsVisible(true);
        Step(6);
        EXPECT_EQ(Shown()->Width() == 2, hasPicture) << "with the picture in the bundle: " << hasPicture;
        EXPECT_EQ(Shown()->Name(), "worldmap_001");
    }
    // Two passes with two shows each make 4 requests. The second pass opens by showing a segment
    // that is still visible, and that call counts as well.
    EXPECT_EQ(bundles->requests.size(), 4u) << "a show that is cut short asks again";
}

} // namespace

} // namespace fizzmere::map
