/*
 * Tests the map's decorations in a booted game, with objects built from JSON on top of the game's
 * own templates. Doodads are checked for the unlock text in their bubble and for playing a trick
 * before returning to idle. Side clouds are checked for their visibility by screen shape, for a
 * texture offset that follows the scroll position, and for handing their pivot to the scrolling
 * part of the map.
 */
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "map/elements/MapPowerUpDoodad.h"
#include "map/elements/SideCloudController.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Templates.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::map {

namespace {

class MapDecorationsTest : public BootedGameTest
{
protected:
    MapDecorationsTest()
    {
        // The overrides come before BootGame so that the game starts with these levels and not
        // with its regular configuration.
        OverrideConfiguration("TournamentConfig", R"({"LevelNrRequiredForTournament": 30,
            "LifeRegenerationTime": 1800, "LifeRegenerationMaxCount": 5})");
        OverrideConfiguration("DailyQuestConfig", R"({"LevelRequiredForDailyQuests": 10})");
        BootGame();
    }
};

TEST_F(MapDecorationsTest, ADoodadTellsWhenItsFeatureComesAndStartsUnlocked)
{
    struct Case
    {
        const char* feature;
        float x;
        const char* level;
        float bubbleX;
    };
    // The configured levels are 30 and 10, and the bubbles are expected to read 29 and 11. The
    // doodads stand at x 200 and -175, while their bubbles stop at 160 and -160.
    for (const Case& test : {Case{"Tournament", 200, "29", 160}, Case{"DailyQuests", -175, "11", -160}})
    {
        // Doubled braces come out of the formatter as single ones; the two plain pairs take the
        // feature name and the x position.
        const auto doodad = InstantiateJson(fmt::format(
            R"({{"base": "Map/BasketCat", "unlockType": "Feature", "featureType": "{}", "position": [{}, 0]}})",
            test.feature, test.x));
        Step();
        const auto text = [&](std::string_view path) {
            return doodad->Find(path)->GetComponent<ui::UILabel>()->Text();
        };
        EXPECT_EQ(text("Bubble/Title"), "Unlock Feature");
        EXPECT_EQ(text("Bubble/Body"), "Complete Level");
        EXPECT_EQ(text("Bubble/Level"), test.level);
        EXPECT_EQ(doodad->Find("Bubble")->Position().x, test.bubbleX);
        // The texts above are filled in even though the bubble is hidden, as the doodad starts
        // with the bubble and the slab off and the cat on.
        EXPECT_FALSE(doodad->Find("Bubble")->IsActiveSelf());
        EXPECT_FALSE(doodad->Find("Slab")->IsActiveSelf());
        EXPECT_TRUE(doodad->Find("Cat")->IsActiveSelf());
    }
}

TEST_F(MapDecorationsTest, ADoodadDoesATrickWhenTappedAndThenIdles)
{
    const auto doodad = InstantiateJson(R"({"base": "Map/BasketCat"})");
    Step();
    const auto cat = doodad->Find("Cat")->GetComponent<SkeletonPlayer>();
    // Either animation is accepted, so the test does not depend on which trick gets played.
    const auto isTrick = [&] { return cat->AnimationName() == "peek" || cat->AnimationName() == "shake"; };
    EXPECT_TRUE(isTrick()) << "it greets the player as it starts";
    StepSeconds(2);
    EXPECT_EQ(cat->AnimationName(), "idle");

    doodad->SendMessage("OnClicked");
    EXPECT_TRUE(isTrick()) << cat->AnimationName();
    StepSeconds(2);
    EXPECT_EQ(cat->AnimationName(), "idle");
}

TEST_F(MapDecorationsTest, SideCloudsFrameAWideScreenAndDriftWithTheMap)
{
    const auto view = InstantiateJson(R"({
        "UIElement": {"size": [640, 960]},
        "#Map": {"UIElement": {"size": [640, 960]}, "UIScrollablePanel": {"scrollAxis": "Vertical"}},
        "#Clouds": {"base": "Map/SideClouds", "scrollPanel": "#Map", "parralaxRatio": 0.003, "leftOffset": 0,
                    "pivotToParentToMap": "#Pivot"},
        "#Pivot": {"position": [70, 10, -3]}})");
    const Weak<SceneObject> pivot = view->Find("Pivot");
    const auto clouds = view->GetComponentInChildren<SideCloudController>();
    // Width divided by height is about 0.56, 1.78 and 1 here. The clouds stay hidden on the first
    // and show on the other two, so a square screen already counts as wide.
    const std::tuple<int, int, bool> screens[] = {{1080, 1920, false}, {1920, 1080, true}, {1000, 1000, true}};
    for (const auto& [width, height, isShown] : screens)
    {
        Screen::Resize(width, height);
        Step(2);
        EXPECT_EQ(clouds->CloudsVisible(), isShown) << width << " x " << height;
        EXPECT_EQ(view->Find("Clouds/Left")->IsActiveSelf(), isShown);
    }

    const auto left = view->Find("Clouds/Left")->GetComponent<ui::UITextureQuad>();
    // Starts the offset above 1 to show that it wraps: x goes from 1.25 to 0.25. Scrolling by 500
    // at a ratio of 0.003 gives 1.5 for y, which wraps to 0.5.
    left->SetRepeatOffset({1.25f, 0});
    view->Find("Map")->GetComponent<ui::UIScrollablePanel>()->ScrollRoot()->SetLocalPosition({0, 500, 0});
    Step();
    EXPECT_FLOAT_EQ(left->RepeatOffset().x, 0.25f);
    EXPECT_FLOAT_EQ(left->RepeatOffset().y, 0.5f);

    const Weak<SceneObject> scrollRoot = view->Find("Map")->GetComponent<ui::UIScrollablePanel>()->ScrollRoot();
    EXPECT_EQ(pivot->Parent(), scrollRoot) << "it scrolls with the map";
    // The y of 10 from the JSON has been replaced by 480, half the height of the 960 map element.
    EXPECT_EQ(pivot->LocalPosition().y, 480);
    // Moves the pivot by hand and steps again; if the clouds placed it in every frame, 900 would
    // be overwritten.
    pivot->SetLocalPosition({70, 900, -3});
    Step();
    EXPECT_EQ(pivot->LocalPosition().y, 900) << "only once";
}

} // namespace

} // namespace fizzmere::map
