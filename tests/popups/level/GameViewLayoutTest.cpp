/*
 * Builds a small scene from JSON and checks how the layout component treats a pause button, a
 * booster bar and a board-size reference. One component is initialized twice with different levels
 * and then enabled, so the later checks rest on the earlier calls.
 */
#include "popups/level/GameViewLayout.h"

#include "board/boosters/BoosterBar.h"
#include "board/session/LevelSession.h"
#include "level/data/MainProgressionManager.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/Templates.h"
#include "tests/support/Widgets.h"

namespace fizzmere::popups {

using GameViewLayoutTest = BootedGameTest;

TEST_F(GameViewLayoutTest, ItFramesTheBoosterBarAndPausesBeyondTheFirstLevel)
{
    BootGame();
    const Weak<SceneObject> screen = InstantiateJson(R"({
      "GameViewLayout": {"boosterBarReference": "#Boosters", "pauseButton": "#Pause", "boardSizeReference": "#Board"},
      "#Boosters": {"UIElement": {}, "size": [400, 120], "position": [0, -380]},
      "#Pause": {"UIElement": {}, "size": [88, 88]},
      "#Board": {"UIElement": {}, "size": [600, 600]}
    })");
    const auto layout = screen->GetComponent<GameViewLayout>();
    const auto bar = ui::AddElement({100, 100})->Owner()->AddComponent<board::BoosterBar>();
    const auto levels = level::MainProgressionManager::Instance()->GetDatabase();

    int pauses = 0;
    // Index 0 is the first level, so the pause button must be hidden. The second call, with index
    // 1, must show it again on the same component.
    layout->Initialize(board::LevelSession(levels->GetLevel(0)), bar, [&] { ++pauses; });
    EXPECT_FALSE(screen->Find("Pause")->IsActiveSelf());
    layout->Initialize(board::LevelSession(levels->GetLevel(1)), bar, [&] { ++pauses; });
    EXPECT_TRUE(screen->Find("Pause")->IsActiveSelf());
    screen->SendMessage("PauseButtonClicked");
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(layout->BoardSizeReference()->Size(), Vector2(600));

    // The bar starts in a 100 by 100 element of its own. Enabling must move it under the
    // referenced element, centre it there and give it that element's 400 by 120.
    layout->Enable();
    EXPECT_EQ(bar->Owner()->Parent(), screen->Find("Boosters"));
    EXPECT_EQ(bar->Owner()->LocalPosition(), Vector3());
    EXPECT_EQ(bar->Owner()->GetComponent<ui::UIElement>()->Size(), Vector2(400, 120));
}

} // namespace fizzmere::popups
