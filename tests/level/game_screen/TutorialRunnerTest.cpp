#include "level/game_screen/TutorialRunner.h"

#include "board/rules/LevelSimulation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "level/game_screen/GameMaskOverlay.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/TutorialStepView.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

namespace fizzmere::level {
namespace {

class TutorialRunnerTest : public GameScreenTest
{
protected:
    /// A tap on the yellow wafers at the top, then a message.
    void BeginTutorial()
    {
        BootWith({.moves = 9, .goal = 99, .extra = R"("tutorial": {"character": "Dorrin", "steps": [
            {"message": "Tap them!", "dismissType": "TapCluster", "activeCells": [[0, 1], [1, 1]]},
            {"message": "Well done!", "dismissType": "TapToContinue", "delayAfterDismiss": 0.2}]},)"});
        ShowScreen();
        WaitForView("TutorialStepView");
    }

    static const ui::MaskOverlay& Mask() { return Screen()->UI()->RunningTutorial()->Overlay().Mask(); }

    static bool ShowsMessage(std::string_view text)
    {
        for (const Weak<TutorialStepView>& view : Scene::FindComponents<TutorialStepView>())
            for (const Weak<ui::UILabel>& label : view->Owner()->GetComponentsInChildren<ui::UILabel>())
                if (label->Text() == text)
                    return true;
        return false;
    }

    static Vector2 Viewport(Vector3 world) { return Vector2(Screen()->ViewCamera()->WorldToViewportPoint(world)); }
};

TEST_F(TutorialRunnerTest, ATapClusterStepTakesOnlyItsCellsAndLightsThem)
{
    BeginTutorial();
    const auto& cutouts = Mask().Cutouts();
    ASSERT_EQ(cutouts.size(), 2u);
    EXPECT_FLOAT_EQ(Mask().Alpha(), 0.75f);
    EXPECT_NEAR(Mask().Depth(), Screen()->ViewCamera()->depth + 0.05f, 1e-4);
    for (int i = 0; i < 2; ++i)
    {
        const Vector3 piece = Screen()->Simulation()->WorldPositionFromLocation({i, 1}) + Vector3(0, 15, 0);
        // A viewport size of 2 spans the view.
        const Vector2 size = 2.f * (Viewport(piece + Vector3(75, 75, 0)) - Viewport(piece - Vector3(75, 75, 0)));
        EXPECT_NEAR(cutouts[i]->ViewportPosition().x, Viewport(piece).x, 1e-3) << i;
        EXPECT_NEAR(cutouts[i]->ViewportPosition().y, Viewport(piece).y, 1e-3) << i;
        EXPECT_NEAR(cutouts[i]->ViewportSize().x, size.x, 1e-3) << i;
        EXPECT_NEAR(cutouts[i]->ViewportSize().y, size.y, 1e-3) << i;
    }

    player.TapCell({1, 0});
    StepSeconds(1);
    EXPECT_EQ(Session().MovesUsed(), 0);
    EXPECT_TRUE(Screen()->UI()->IsTutorialRunning());

    player.TapCell({0, 1});
    Step(2);
    EXPECT_EQ(Session().MovesUsed(), 1);
    StepSeconds(0.4f);
    EXPECT_FALSE(ShowsMessage("Well done!"));
    StepSeconds(0.2f);
    EXPECT_TRUE(ShowsMessage("Well done!"));
    WaitForView("TutorialStepView");
    EXPECT_TRUE(Mask().Cutouts().empty());

    Tap("TutorialStepView/DismissArea");
    StepSeconds(0.1f);
    EXPECT_TRUE(Screen()->UI()->IsTutorialRunning());
    StepSeconds(0.2f);
    EXPECT_FALSE(Screen()->UI()->IsTutorialRunning());
}

} // namespace
} // namespace fizzmere::level
