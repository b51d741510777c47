/*
 * Runs the map streamer against the sample map or a handful of made-up elements and checks what
 * exists at each scroll position. The streamer reads a view setup that the fixture shares with it,
 * creates the elements whose edges fall into a window around the view, and returns them to a pool
 * when they leave it. Most tests therefore change the setup or the progress first, call
 * Initialize(), scroll or step frames, and then look at the objects under the spawned content
 * root. Others cover the rows of background images, the end of the map, taps, element overrides
 * and bundles shared between elements.
 */
#include "map/streaming/MapStreamer.h"

#include "content/instantiator/SerializeProperty.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/AssetBundle.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "map/elements/GameFeaturesManager.h"
#include "map/elements/MapCrate.h"
#include "map/elements/MapDot.h"
#include "map/streaming/MapAssetBundles.h"
#include "map/streaming/MapRuntimeRoot.h"
#include "map/streaming/MapSegment.h"
#include "map/streaming/MapStreamerCollection.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Bundles.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::map {

namespace {

using testing::ElementsAre;

// Tells the streamer the last level that the map may show, as an id that counts from 0: a limit of
// 9 lets the ten dots 0 to 9 appear.
struct LevelLimit : MapStreamer::IDataProvider
{
    explicit LevelLimit(int last) : last(last) {}
    int MaxAvailableLevel() const override { return last; }
    int last;
};

// Receives the overrides that an element carries as JSON. It has a field of each kind under test,
// with defaults such as 7 and "Old" that show whether a field was left alone.
struct Signpost : Component
{
    FeatureType feature = FeatureType::Vip;
    float miles = 0;
    bool isLit = false;
    int count = 7;
    std::string title = "Old";
};

/// Every download takes three frames and holds the template "Tree".
struct SlowDownloads : MapAssetBundleManager
{
    SlowDownloads() : MapAssetBundleManager(nullptr, nullptr, New<RecordingAnalytics>()) {}
    bool Exists(const std::string& name) const override { return name == ElementBundleName("Tree"); }

    Routine Fetch(std::string, Result result) override
    {
        for (int frame = 0; frame < 3; ++frame)
            co_yield NextFrame;
        result->value.assetBundle = AssetBundle::LoadFromMemory(ZipBundle({{"Tree.template", "{}"}}));
        // The reference kept here lets a test still ask IsLoaded() after the streamer has let go
        // of the bundle.
        served.push_back(result->value.assetBundle);
    }

    std::vector<Ref<AssetBundle>> served;
};

class MapStreamerTest : public BootedGameTest
{
protected:
    MapStreamerTest()
    {
        // The names given here are the keys that overrides use, such as "Miles" for miles. The
        // type is registered before any test makes a template with it from JSON.
        TypeRegistry::Global()
            .Game()
            .Add<Signpost>("Signpost")
            .Base<Component>()
            .Field("Feature", &Signpost::feature, content::SerializeProperty{})
            .Field("Miles", &Signpost::miles, content::SerializeProperty{})
            .Field("IsLit", &Signpost::isLit, content::SerializeProperty{})
            .Field("Count", &Signpost::count, content::SerializeProperty{})
            .Field("Title", &Signpost::title, content::SerializeProperty{});
        BootGame();
        collection = foundation::ManagerRepository::Get<MapStreamerCollection>();
        // This is the same object that the streamer reads, so a test shapes the map by changing
        // it, as Build() does before Initialize().
        setup = collection->GetMapViewSetupFromMapIdentifier(MapIdentifier::Main);
        streamer =
            InstantiateJson(R"({"UIElement": {"size": [640, 1000]}, "UIScrollablePanel": {"scrollAxis": "Vertical"},
                                       "MapStreamer": {"preloadMargin": 200}})")
                ->GetComponent<MapStreamer>();
    }

    void Build(std::vector<MapElementData> elements)
    {
        setup->mapElementData = std::move(elements);
        setup->totalContentSize.y = 20000;
        streamer->Initialize(MapIdentifier::Main, *collection);
    }

    // The edges decide when an element is streamed, while the position only places it. Dot(2000,
    // 2100, 0) carries the override {"LevelId": 0}.
    static MapElementData Dot(float bottom, float top, int levelId, std::string name = "LevelDot")
    {
        return {.templateName = std::move(name),
                .position = {0, bottom, -10},
                .topEdge = top,
                .bottomEdge = bottom,
                .instantiatorDataAsJSON = fmt::format(R"({{"LevelId": {}}})", levelId)};
    }

    // Brings height y of the map to the middle of the view. The content has to move down for that,
    // hence the minus, and the streaming follows in the stepped frame.
    void ScrollTo(float y) const
    {
        streamer->ScrollPanel()->JumpToTarget({0, -y});
        Step();
    }

    std::vector<Weak<MapDot>> Dots() const { return streamer->SpawnedContentRoot()->GetComponentsInChildren<MapDot>(); }

    std::vector<int> DotIds() const
    {
        std::vector<int> ids;
        for (const auto& dot : Dots())
            ids.push_back(dot->LevelId());
        return ids;
    }

    Ref<MapStreamerCollection> collection;
    Ref<MapViewSetup> setup;
    Weak<MapStreamer> streamer;
};

// At 5000 the window runs from 5000 - 500 - 200 = 4300 to 5700. Dot 1 starts at 5650 and is made;
// dot 2 starts at 5700, right on the edge, and is not. At 5100 the window ends at 5800 and takes
// in dots 2 and 3. Back at 5000, dot 2 still touches the edge and stays, while dot 3 at 5710 goes.
TEST_F(MapStreamerTest, KeepsOnlyWhatIsNearTheViewAndReusesObjects)
{
    // The view is 1000 high, and the margin 200.
    Build({Dot(2000, 2100, 0), Dot(5650, 5800, 1), Dot(5700, 5900, 2), Dot(5710, 5900, 3)});
    int offers = 0;
    // The first filter answers false and the second true, yet the dot is made, so one refusal
    // alone does not keep an element out.
    streamer->AddSpawnFilter([](auto&) { return false; });
    streamer->AddSpawnFilter([&](auto&) { return ++offers > 0; });

    ScrollTo(5000);
    ASSERT_THAT(DotIds(), ElementsAre(1));
    EXPECT_EQ(offers, 1) << "a jump spawns nothing that it only passes";

    ScrollTo(5100);
    EXPECT_THAT(DotIds(), ElementsAre(1, 2, 3));
    const std::vector<Weak<MapDot>> made = Dots();
    ScrollTo(5000);
    EXPECT_THAT(DotIds(), ElementsAre(1, 2)) << "an edge on the window's keeps what is there";

    ScrollTo(9000);
    EXPECT_THAT(DotIds(), ElementsAre());
    streamer->ScrollPanel()->JumpToTarget({0, -5000});
    // A respawn starts afresh, so dot 2 on the edge is missing here, although scrolling back to
    // the same place kept it.
    streamer->ForceRespawn();
    EXPECT_THAT(DotIds(), ElementsAre(1)) << "exactly the window's, before the frame has streamed";
    EXPECT_THAT(made, testing::Contains(Dots()[0])) << "from the pool";
    Step();
    EXPECT_THAT(DotIds(), ElementsAre(1));
}

TEST_F(MapStreamerTest, EndsAtTheLastAvailableDot)
{
    // Widens the window so far that all ten dots exist without any scrolling.
    streamer->preloadMargin = 5000;
    const auto limit = New<LevelLimit>(9);
    streamer->Initialize(MapIdentifier::Main, *collection, limit);
    Step();

    const float lastY = streamer->GetDotPosition(9).y;
    EXPECT_THAT(DotIds(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_TRUE(streamer->SpawnedContentRoot()->Find("Balloons"));
    EXPECT_EQ(streamer->SpawnedContentRoot()->Find("EndPiece")->LocalPosition().y, lastY);
    EXPECT_EQ(streamer->ScrollPanel()->TotalContentSize().y, lastY + streamer->GetMapSettings()->endPieceVisibleHeight);
    // Ids outside the range are clamped to the first or last dot. Further down, a z that is not a
    // number gives way to a depth of -10.
    EXPECT_EQ(streamer->GetDotPosition(-3), setup->dotPositions.front());
    EXPECT_EQ(streamer->GetDotPosition(999), setup->dotPositions.back());
    setup->dotPositions[3].z = std::nanf("");
    EXPECT_EQ(streamer->GetDotPosition(3).z, -10);
}

TEST_F(MapStreamerTest, DotsStandWhereTheStreamedViewSetupPutsThem)
{
    // As when a downloaded view setup comes without its settings, and the built-in ones serve.
    const auto other = New<MapViewSetup>();
    // With a single position, a lookup in this setup could only give {1, 2, 3}, so reading from
    // the wrong setup would show at once.
    other->dotPositions = {{1, 2, 3}};
    collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->mapSetupAsset = other;
    const auto limit = New<LevelLimit>(2);
    streamer->Initialize(MapIdentifier::Main, *collection, limit);

    EXPECT_EQ(streamer->GetDotPosition(2), setup->dotPositions[2]);
    EXPECT_EQ(streamer->SpawnedContentRoot()->Find("EndPiece")->LocalPosition().y, setup->dotPositions[2].y);
}

TEST_F(MapStreamerTest, RowsLoopTheirImagesAndOnlyVisibleOnesShow)
{
    const auto settings = collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main);
    // The end of the loop is exclusive, so after row 0 the images 1 and 2 alternate. With rows of
    // about 1024, height 4800 shows row 4 with image 1 + (4 - 1) % 2 = 2, and row 5 with image 1 +
    // (5 - 1) % 2 = 1.
    settings->mapSegmentsLoopStart = 1;
    settings->mapSegmentsLoopEnd = 3;
    Build({});
    ScrollTo(4800);

    std::vector<std::string> shown;
    for (const auto& segment : streamer->Owner()->GetComponentsInChildren<MapSegment>())
        shown.push_back(segment->imageName);
    EXPECT_THAT(shown, ElementsAre("worldmap_002", "worldmap_001"));
}

TEST_F(MapStreamerTest, RowsStackWithTheirOverlapAndCarrySideTiles)
{
    collection->GetMapSettingsFromMapIdentifier(MapIdentifier::Main)->hasSideTiles = true;
    setup->totalContentSize = {1024, 5000};
    streamer->Initialize(MapIdentifier::Main, *collection);

    // Keyed by image name, so the count of 25 also proves that no two segments share one. Inactive
    // segments are included because rows out of view are hidden.
    std::map<std::string, std::pair<Vector3, Vector2>> segments;
    for (const auto& segment :
         streamer->ScrollPanel()->ScrollRoot()->GetComponentsInChildren<MapSegment>(Inactive::Include))
        segments[segment->imageName] = {segment->Owner()->LocalPosition(), segment->Size()};

    ASSERT_EQ(segments.size(), 25u) << "five rows of five";
    // Rows are 1024 high but lie 1023.95 apart, so neighbours overlap by 0.05. Four rows would end
    // at 3583.85 + 512 = 4095.85, short of 5000, so a fifth is needed. The z that grows with each
    // row keeps overlapping rows at different depths.
    const float centres[] = {512, 1535.95f, 2559.9f, 3583.85f, 4607.8f};
    for (int row = 0; row < 5; ++row)
    {
        const auto& [position, size] = segments[fmt::format("worldmap_{:03}", row)];
        EXPECT_FLOAT_EQ(position.y, centres[row]);
        EXPECT_FLOAT_EQ(position.z, row * 0.01f);
        EXPECT_EQ(size, Vector2(1024));
    }
    const auto& [sideTile, sideSize] = segments["worldmap_000_R1"];
    EXPECT_EQ(sideSize, Vector2(512));
    // Half the main image, 512, and half a side tile, 256, add up to the 768 between their
    // centres. In y the tile lies 256 below the row's centre, beside the lower half of the main
    // image.
    EXPECT_FLOAT_EQ(sideTile.x, 512 + 768);
    EXPECT_FLOAT_EQ(sideTile.y, 512 - 256);
    EXPECT_FLOAT_EQ(segments["worldmap_000_L0"].first.x, 512 - 768);
}

TEST_F(MapStreamerTest, TheEndPieceCoversWhereThePaintedMapStops)
{
    // The last dot lies 100 below the painted map's top, and the end piece is opaque from 240 above its origin.
    setup->totalContentSize.y = setup->dotPositions.back().y + 100;
    const auto limit = New<LevelLimit>(24);
    streamer->Initialize(MapIdentifier::Main, *collection, limit);

    // This is 140 below the last dot. In EndsAtTheLastAvailableDot the end piece stands on the dot
    // itself, so the lower of the two heights counts.
    const float y = setup->totalContentSize.y - 240;
    EXPECT_EQ(streamer->SpawnedContentRoot()->Find("EndPiece")->LocalPosition().y, y);
    EXPECT_EQ(streamer->ScrollPanel()->TotalContentSize().y, y + streamer->GetMapSettings()->endPieceVisibleHeight);
}

TEST_F(MapStreamerTest, DotsShowTheirLevels)
{
    constexpr int Gate = 20;
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(Gate, 2, false);
    level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(4).SetStars(2);
    constexpr int Hard = 24;
    // Dots() returns them in this order, so the indices 0 to 3 below mean a level with 2 stars, an
    // id without a level, the gate, and a hard level that is still locked.
    Build({Dot(100, 200, 4), Dot(300, 400, 999), Dot(500, 600, Gate, "GateDot"), Dot(700, 800, Hard)});
    Step();

    const auto dots = Dots();
    ASSERT_EQ(dots.size(), 4u);
    // Ids count from 0 and labels from 1, so id 4 reads 5.
    EXPECT_EQ(dots[0]->Owner()->GetComponentInChildren<ui::UILabel>()->Text(), "5");
    const auto drawn = [&](const Weak<MapDot>& dot, std::string_view star) {
        return dot->Owner()->Find(star)->GetComponent<ui::UISprite>()->GetRenderer()->IsActiveAndEnabled();
    };
    EXPECT_TRUE(drawn(dots[0], "Stars/Middle"));
    EXPECT_FALSE(drawn(dots[0], "Stars/Right"));
    EXPECT_EQ(dots[1]->Owner()->GetComponentInChildren<ui::UILabel>()->Text(), "???");

    const auto shows = [&](std::string_view path) { return dots[3]->Owner()->Find(path)->IsActiveInHierarchy(); };
    EXPECT_TRUE(shows("Locked/Hard"));
    EXPECT_FALSE(shows("Locked/Normal"));
    for (const std::string_view star : {"Stars/Left", "Stars/Middle", "Stars/Right"})
        EXPECT_FALSE(drawn(dots[3], star)) << star;
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(Hard - 1, 2, false);
    dots[3]->UpdateUI();
    EXPECT_TRUE(shows("Open/Hard"));
    EXPECT_FALSE(shows("Open/Normal"));

    const auto stars = dots[0]->Owner()->GetComponentInChildren<MapDotStars>();
    const auto sprite = [&](std::string_view star) {
        const auto sprite = stars->Owner()->Find(star)->GetComponent<ui::UISprite>();
        return sprite->GetRenderer()->IsActiveAndEnabled() ? sprite->SpriteName() : "hidden";
    };
    // Three stars are earned, one of them hard. Hard stars are counted from the left, so only Left
    // takes the other sprite.
    stars->SetStars(3, 1);
    EXPECT_THAT((std::vector{sprite("Left"), sprite("Middle"), sprite("Right")}),
                ElementsAre("star-hard", "star", "star"));
    stars->SetMaxVisibleStars(2);
    EXPECT_EQ(sprite("Right"), "hidden");

    streamer->ForceRespawn();
    // The handle dates from before the respawn, which relies on the pool giving the only gate its
    // old object back. The depth is the -10 from Dot() less 1, and that 1 must not add up over two
    // spawns and this update.
    dots[2]->UpdateUI();
    EXPECT_EQ(dots[2]->Owner()->LocalPosition().z, -11);
    EXPECT_FALSE(dots[2]->Owner()->GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(MapStreamerTest, AnOverrideThatNamesNoMemberSparesTheOthers)
{
    collection->GetMapRuntimeRoot(MapIdentifier::Main)->templatesUsedFromLocalAssets = {
        InstantiateJson(R"({"name": "Sign", "Signpost": {}})")};
    Build(
        {{.templateName = "Sign", .topEdge = 200, .instantiatorDataAsJSON = R"({"Feature": "Bingo", "Miles": 2.5})"}});
    Step();

    const auto sign = streamer->SpawnedContentRoot()->GetComponentInChildren<Signpost>();
    EXPECT_EQ(sign->feature, FeatureType::Vip);
    EXPECT_EQ(sign->miles, 2.5f);
}

TEST_F(MapStreamerTest, OverridesTakeJsonNumbersAndBooleansAsTheirTextsAndSkipNulls)
{
    collection->GetMapRuntimeRoot(MapIdentifier::Main)->templatesUsedFromLocalAssets = {
        InstantiateJson(R"({"name": "Sign", "Signpost": {}})")};
    Build({{.templateName = "Sign",
            .topEdge = 200,
            .instantiatorDataAsJSON = R"({"IsLit": true, "Count": 1e3, "Title": null, "Miles": 3})"},
           {.templateName = "Sign", .topEdge = 200, .instantiatorDataAsJSON = R"({"Count": 12.5, "Title": 5})"}});
    Step();
    const auto signs = streamer->SpawnedContentRoot()->GetComponentsInChildren<Signpost>();
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_TRUE(signs[0]->isLit);
    // Numbers are judged by value and not by spelling: 1e3 is whole and fits an int.
    EXPECT_EQ(signs[0]->count, 1000);
    EXPECT_EQ(signs[0]->title, "Old");
    EXPECT_EQ(signs[0]->miles, 3);
    EXPECT_EQ(signs[1]->count, 7) << "12.5 is no whole number";
    EXPECT_EQ(signs[1]->title, "5");
}

TEST_F(MapStreamerTest, ATapOnADotOfTheSampleMapReportsIt)
{
    constexpr int Gate = 20;
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(Gate, 3, false);
    const auto view = InstantiateJson(R"({
        "UIElement": {"size": [640, 960]}, "UIView": {},
        "#Map": {"UIElement": {"size": [640, 960]}, "autoSizing": "AllCorners",
                 "UIScrollablePanel": {"scrollAxis": "Vertical"}, "MapStreamer": {"preloadMargin": 200}},
        "#Clouds": {"base": "Map/SideClouds", "scrollPanel": "#Map"}})");
    streamer = view->GetComponentInChildren<MapStreamer>();
    const auto limit = New<LevelLimit>(24);
    streamer->Initialize(MapIdentifier::Main, *collection, limit);
    ui::UIViewManager::Instance()->ShowViewInstance(view->GetComponent<ui::UIView>());
    SettleViews();

    std::vector<int> tapped;
    streamer->MapDotClicked.Subscribe([&](MapDotBase& dot) { tapped.push_back(dot.LevelId()); });
    for (const int dot : {5, 13, Gate, 23})
    {
        streamer->FocusCameraOnLevel(dot);
        Step(5);
        SaveScreenshot(fmt::format("map-{}", dot));
        // FocusCameraOnLevel() brings the dot to the middle of the 960 high view, hence 480. The
        // second tap, in a corner, must report nothing, or the list would hold more ids than the
        // dots aimed at.
        Tap(Vector2(streamer->GetDotPosition(dot).x - 160, 480));
        Tap(Vector2(5, 5));
    }
    EXPECT_THAT(tapped, ElementsAre(5, 13, 23)) << "an open gate takes no tap";
}

TEST_F(MapStreamerTest, ABackgroundLayerGivesTheSegmentsACameraOfTheirOwn)
{
    const auto view = InstantiateJson(R"({
        "UIElement": {"size": [640, 960]}, "UIView": {},
        "#Map": {"UIElement": {"size": [640, 960]}, "autoSizing": "AllCorners",
                 "UIScrollablePanel": {"scrollAxis": "Vertical"}, "MapStreamer": {"backgroundLayer": 7}}})");
    streamer = view->GetComponentInChildren<MapStreamer>();
    streamer->Initialize(MapIdentifier::Main, *collection);
    ui::UIViewManager::Instance()->ShowViewInstance(view->GetComponent<ui::UIView>());
    SettleViews();

    const Weak<Camera> viewCamera = view->GetComponent<ui::UIView>()->ViewCamera();
    const Weak<SceneObject> background = viewCamera->Owner()->Find("BackgroundCamera");
    ASSERT_TRUE(background);
    const auto camera = background->GetComponent<Camera>();
    EXPECT_EQ(camera->cullingMask, MaskOfLayer(7));
    EXPECT_EQ(camera->depth, 7);
    for (const auto& segment : streamer->Owner()->GetComponentsInChildren<MapSegment>(Inactive::Include))
        EXPECT_EQ(segment->Owner()->Layer(), 7) << segment->imageName;

    EXPECT_EQ(camera->orthographicSize, viewCamera->orthographicSize);
    viewCamera->nearClipPlane = -77;
    Screen::Resize(960, 640);
    Step(2);
    EXPECT_EQ(camera->nearClipPlane, -77) << "it follows the view's camera when the screen changes";
}

TEST_F(MapStreamerTest, DecorationsFollowTheProgress)
{
    const auto progression = level::MainProgressionManager::Instance();
    streamer->preloadMargin = 5000;
    streamer->Initialize(MapIdentifier::Main, *collection);
    const auto crates = New<MapCrateController>(*streamer->Owner());
    const auto shows = [&](std::string_view path) {
        return streamer->ScrollPanel()->ScrollRoot()->Find(path)->IsActiveSelf();
    };

    progression->Developer_CompleteLevels(8, 3, false);
    Step(2);
    // The order matters: true keeps the crate for the moment and false then hides its body, so the
    // other way round the first check would find it gone.
    crates->RefreshMapCrates(true);
    EXPECT_TRUE(shows("Crate10/Body")) << "it stays for the visit in which its level is reached";
    crates->RefreshMapCrates(false);
    EXPECT_FALSE(shows("Crate10/Body"));
    EXPECT_TRUE(shows("[Spawned Content Root]/BasketCat/Cat"));
    EXPECT_FALSE(shows("[Spawned Content Root]/Balloons/Bunch"));

    progression->Developer_CompleteLevels(11, 3, false);
    // The balloons were made while too few levels were complete; the respawn makes them again
    // under the new progress.
    streamer->ForceRespawn();
    EXPECT_TRUE(shows("[Spawned Content Root]/Balloons/Bunch"));
}

TEST_F(MapStreamerTest, ElementsShareOneDownloadAndTheLastOneUnloadsIt)
{
    const auto downloads = New<SlowDownloads>();
    // The trees span 100 to 200 and 1000 to 1100. At 500 the window, -200 to 1200, holds both, and
    // one bundle serves them. At 1500 it starts at 800 and drops the first. At 2500 it starts at
    // 1800 and drops the second, the last user, so the bundle is unloaded.
    Build({{.templateName = "Tree", .topEdge = 200, .bottomEdge = 100, .usingAssetBundle = true},
           {.templateName = "Tree", .topEdge = 1100, .bottomEdge = 1000, .usingAssetBundle = true},
           {.templateName = "Rock", .topEdge = 1100, .bottomEdge = 1000, .usingAssetBundle = true}});

    Step();
    ScrollTo(9000);
    // The download takes three frames, so it completes when the elements that asked for it have
    // already left the window.
    Step(8);
    ASSERT_EQ(downloads->served.size(), 1u);
    EXPECT_FALSE(downloads->served[0]->IsLoaded()) << "nobody was waiting for it any more";

    ScrollTo(500);
    Step(8);
    ASSERT_EQ(downloads->served.size(), 2u) << "none for a bundle that does not exist";
    EXPECT_EQ(streamer->SpawnedContentRoot()->ChildCount(), 2);

    ScrollTo(1500);
    EXPECT_TRUE(downloads->served[1]->IsLoaded());
    ScrollTo(2500);
    EXPECT_FALSE(downloads->served[1]->IsLoaded());
}

} // namespace

} // namespace fizzmere::map
