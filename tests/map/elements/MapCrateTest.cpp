/*
 * Tests which hidden crates the controller reveals. It works on the crates under one root and
 * depends on the current UI camera: without one nothing is revealed, and with one a crate must
 * stand high enough on the screen. The second test therefore plays into the real map to get a
 * camera before it places its crates.
 */
#include "map/elements/MapCrate.h"

#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "game/Game.h"
#include "map/MainMapView.h"
#include "tests/support/ViewTest.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "ui/input/UICamera.h"

namespace fizzmere::map {
namespace {

/// Crates of the map's own kind, under one root.
struct Crates : EngineTest
{
    Weak<MapCrate> AddCrate(Vector3 worldPosition = {})
    {
        const Weak<MapCrate> crate = Instantiate(Resources::Require<MapCrate>("Map/Crate"), root);
        crate->Owner()->SetPosition(worldPosition);
        return crate;
    }

    static bool Shows(const Weak<MapCrate>& crate)
    {
        // A hidden crate's skeleton object is inactive, so the search has to include inactive
        // children to find it.
        return crate->Owner()->GetComponentInChildren<SkeletonPlayer>(Inactive::Include)->Owner()->IsActiveSelf();
    }

    Weak<SceneObject> root = SceneObject::Create("Crates");
};

TEST_F(Crates, WithoutACameraNoneIsRevealed)
{
    const auto crate = AddCrate();
    EXPECT_FALSE(Shows(crate));
    ASSERT_FALSE(ui::UICamera::CurrentCamera());
    New<MapCrateController>(*root)->TriggerRevealAnimationIfHidden();
    EXPECT_FALSE(Shows(crate));
}

TEST_F(Crates, OnlyThoseAboveTheLowestPartOfTheScreenPopIn)
{
    game::StartGame();
    // A new player first plays the story, after which the map offers the second level.
    drive::Driver driver(false);
    drive::LevelPlayer(driver).PlayStory();
    ASSERT_TRUE(StepUntil([] { return ui::UIViewManager::Instance()->GetTopLayerView()->Name() == "LevelStartView"; }));
    SettleViews();
    PressBack();
    SettleViews();
    Tap(Vector2(300, 600));
    const Weak<Camera> camera = ui::UICamera::CurrentCamera();
    ASSERT_TRUE(camera);

    const auto high = AddCrate(camera->ViewportToWorldPoint({0.5f, 0.31f, 0}));
    // The two crates differ by 0.01 of the screen height: 0.31 is revealed and 0.3 is not, which
    // pins the limit between them.
    const auto low = AddCrate(camera->ViewportToWorldPoint({0.5f, 0.3f, 0}));
    const auto controller = New<MapCrateController>(*root);
    // Both crates start out hidden, so a crate that shows afterwards was revealed by the
    // controller.
    controller->HideAll();
    controller->TriggerRevealAnimationIfHidden();
    EXPECT_TRUE(Shows(high));
    EXPECT_FALSE(Shows(low));

    // A crate that shows already keeps its animation going.
    StepSeconds(0.1f);
    const Weak<SceneObject> pivot = high->Owner()->GetComponentInChildren<SkeletonPlayer>()->Owner();
    const float grown = pivot->LocalScale().x;
    ASSERT_GT(grown, 0);
    // No frame passes between the two readings of the scale, so a difference could come only from
    // Reveal starting the animation over.
    high->Reveal();
    EXPECT_EQ(pivot->LocalScale().x, grown);
}

} // namespace
} // namespace fizzmere::map
