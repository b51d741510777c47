#include "level/game_screen/TutorialRunner.h"

#include "board/ecs/World.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Cell.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "level/game_screen/GameMaskOverlay.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/TutorialStepView.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

#include <filesystem>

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

namespace fizzmere::level {
namespace {

/// The sixth level begins by teaching the paw booster, on a board that fills the height of a landscape screen.
class BoosterTutorialLooksTest : public GameScreenTest, public testing::WithParamInterface<Vector2Int>
{
protected:
    static Rect BubbleArea()
    {
        const auto views = Scene::FindComponents<TutorialStepView>();
        const Weak<SceneObject> bubble = views.at(0)->Owner()->Find("Bubble");
        const Vector2 size = bubble->GetComponent<ui::UIElement>()->Size() * Vector2(bubble->WorldScale());
        return Rect::FromCenter(Vector2(bubble->Position()), size);
    }

    static std::vector<Rect> CellAreas()
    {
        const board::LevelSimulation& board = *Screen()->Simulation();
        const float pitch = board.WorldPositionFromLocation({1, 0}).x - board.WorldPositionFromLocation({0, 0}).x;
        std::vector<Rect> cells;
        for (const Ref<board::Entity>& entity : board.GetWorld().Entities())
            if (const auto* cell = entity->GetComponent<board::Cell>())
                cells.push_back(
                    Rect::FromCenter(Vector2(board.WorldPositionFromLocation(cell->Position())), Vector2(pitch)));
        return cells;
    }

    /// The mean brightness, from 0 to 1, of the captured screen over the board's cells.
    static float BoardBrightness(const Image& image)
    {
        const Camera& camera = *Screen()->ViewCamera();
        double sum = 0;
        int count = 0;
        for (const Rect& cell : CellAreas())
        {
            const Vector3 pixel = camera.WorldToScreenPoint(Vector3(cell.Center(), 0));
            const Pixel& colour = image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            sum += (colour.r + colour.g + colour.b) / (3 * 255.0);
            ++count;
        }
        return static_cast<float>(sum / count);
    }

    /// Draws every frame through one device, as the window does: the mask is painted only when it changes.
    void StepDrawing(float seconds)
    {
        for (int frame = 0; frame < seconds * Engine::FramesPerSecond; ++frame)
        {
            Step();
            device.DrawTargets(Graphics::Frame());
        }
    }

    void ExpectTheBoardDarkAndUncovered(const std::string& shot)
    {
        const Image image = device.Capture(Graphics::Frame());
        if (const char* folder = std::getenv("SCREENSHOTS"))
            image.SavePng(std::filesystem::path(folder) / (shot + ".png"));
        const Rect bubble = BubbleArea();
        for (const Rect& cell : CellAreas())
            EXPECT_FALSE(bubble.Overlaps(cell)) << shot << ": the message covers the cell at " << cell.ToString();
        const Vector3 low = Screen()->ViewCamera()->WorldToViewportPoint(Vector3(bubble.Min(), 0));
        const Vector3 high = Screen()->ViewCamera()->WorldToViewportPoint(Vector3(bubble.Max(), 0));
        EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= 1 && high.y <= 1)
            << shot << ": the message is off the screen";
        EXPECT_LT(BoardBrightness(image), 0.3f) << shot << ": the board is not darkened";
    }

    GraphicsDevice device;
};

TEST_P(BoosterTutorialLooksTest, TheMessageLeavesTheDarkenedBoardInSightAlsoAfterATurn)
{
    const Vector2Int size = GetParam();
    BootGame();
    Screen::Resize(size.x, size.y);
    ShowScreen(5);
    WaitForView("TutorialStepView");
    StepDrawing(1);
    ExpectTheBoardDarkAndUncovered(fmt::format("booster-tutorial-{}x{}", size.x, size.y));

    Screen::Resize(size.y, size.x);
    StepDrawing(0.5f);
    ExpectTheBoardDarkAndUncovered(fmt::format("booster-tutorial-{}x{}-turned", size.x, size.y));
}

INSTANTIATE_TEST_SUITE_P(Screens, BoosterTutorialLooksTest,
                         testing::Values(Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

} // namespace
} // namespace fizzmere::level
