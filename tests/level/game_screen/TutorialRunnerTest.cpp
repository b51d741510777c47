/*
 * Runs tutorials on the real game screen. The first group plays a tutorial of two steps written
 * into the level, and checks which taps it takes, what the mask lights, and how messages and
 * achievement notices wait for each other. The second group draws the game's own tutorials through
 * a graphics device and compares the message's rectangle with what the player has to see. Those
 * comparisons use viewport coordinates, except the ones with the board's cells, which are made in
 * world space.
 */
#include "level/game_screen/TutorialRunner.h"

#include "board/ecs/World.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/Cell.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/systems/BoosterButton.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "level/game_screen/GameMaskOverlay.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/ScoreBar.h"
#include "level/game_screen/TutorialStepView.h"
#include "meta/achievements/AchievementsNotificationView.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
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
        // The fragment ends with a comma so that more of the level's JSON can follow it. The delay
        // of 0.2 seconds in the second step decides the waits after its dismissal in the tests
        // below.
        BootWith({.moves = 9, .goal = 99, .extra = R"("tutorial": {"character": "Dorrin", "steps": [
            {"message": "Tap them!", "dismissType": "TapCluster", "activeCells": [[0, 1], [1, 1]]},
            {"message": "Well done!", "dismissType": "TapToContinue", "delayAfterDismiss": 0.2}]},)"});
        ShowScreen();
        WaitForView("TutorialStepView");
    }

    // To be called only while a tutorial runs, since it goes through the running one without a
    // check.
    static const ui::MaskOverlay& Mask() { return Screen()->UI()->RunningTutorial()->Overlay().Mask(); }

    // Searches active views and labels only, so a message left in a pooled view does not count.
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
    // One cut-out for each of the step's two active cells.
    ASSERT_EQ(cutouts.size(), 2u);
    EXPECT_FLOAT_EQ(Mask().Alpha(), 0.75f);
    EXPECT_NEAR(Mask().Depth(), Screen()->ViewCamera()->depth + 0.05f, 1e-4);
    for (int i = 0; i < 2; ++i)
    {
        // Each light is centred 15 units above its cell's location and measures 150 units each
        // way, 75 to either side. Since a size of 2 spans the view, a light over a quarter of the
        // view's width has the size 0.5.
        const Vector3 piece = Screen()->Simulation()->WorldPositionFromLocation({i, 1}) + Vector3(0, 15, 0);
        // A viewport size of 2 spans the view.
        const Vector2 size = 2.f * (Viewport(piece + Vector3(75, 75, 0)) - Viewport(piece - Vector3(75, 75, 0)));
        EXPECT_NEAR(cutouts[i]->ViewportPosition().x, Viewport(piece).x, 1e-3) << i;
        EXPECT_NEAR(cutouts[i]->ViewportPosition().y, Viewport(piece).y, 1e-3) << i;
        EXPECT_NEAR(cutouts[i]->ViewportSize().x, size.x, 1e-3) << i;
        EXPECT_NEAR(cutouts[i]->ViewportSize().y, size.y, 1e-3) << i;
    }

    // This cell is not among the step's active ones, so the tap must neither use a move nor end
    // the step.
    player.TapCell({1, 0});
    StepSeconds(1);
    EXPECT_EQ(Session().MovesUsed(), 0);
    EXPECT_TRUE(Screen()->UI()->IsTutorialRunning());

    player.TapCell({0, 1});
    Step(2);
    EXPECT_EQ(Session().MovesUsed(), 1);
    StepSeconds(0.4f);
    // The second message must not be up about 0.4 seconds after the tap, but has to be there 0.2
    // seconds later.
    EXPECT_FALSE(ShowsMessage("Well done!"));
    StepSeconds(0.2f);
    EXPECT_TRUE(ShowsMessage("Well done!"));
    WaitForView("TutorialStepView");
    // The second step names no active cells, so nothing is lit.
    EXPECT_TRUE(Mask().Cutouts().empty());

    Tap("TutorialStepView/DismissArea");
    // The step's delay is 0.2 seconds: after 0.1 the tutorial still runs, after 0.3 it is over.
    StepSeconds(0.1f);
    EXPECT_TRUE(Screen()->UI()->IsTutorialRunning());
    StepSeconds(0.2f);
    EXPECT_FALSE(Screen()->UI()->IsTutorialRunning());
    const auto pooled = Scene::FindComponents<TutorialStepView>(Inactive::Include);
    ASSERT_EQ(pooled.size(), 1u) << "the view waits in its pool";
    EXPECT_FALSE(pooled[0]->Parameter(0).Get<Ref<TutorialViewParameters>>()->closed)
        << "it keeps nothing of the level's HUD";
}

TEST_F(TutorialRunnerTest, AnAchievementNoticeWaitsWhileAMessageIsUp)
{
    // Two achievements that a single event completes, one raised by hand and the other by clearing
    // pieces. They are put in place before BeginTutorial boots the game.
    for (const auto& [id, objective] : {std::pair{"Cheat", board::GameEventType::DeveloperCheated},
                                        std::pair{"Clear", board::GameEventType::PieceCleared}})
        Resources::Override(fmt::format("Achievements/{}.asset", id),
                            fmt::format(R"({{"class": "AchievementAsset", "titleKey": "{}", "descriptionKey": "{}",
                                             "objective": {}, "objectiveThreshold": 1}})",
                                        id, id, static_cast<int>(objective)));
    BeginTutorial();
    const auto notice = [] { return ui::UIViewManager::Instance()->FindView<meta::AchievementsNotificationView>(); };
    board::GameEventManager::Instance()->Emit(board::GameEventType::DeveloperCheated, {}, 1);
    StepSeconds(1);
    EXPECT_FALSE(notice()) << "it waits while the first message is up";

    // This tap closes the first message and also clears pieces, so a second notice falls due while
    // the first is still waiting.
    player.TapCell({0, 1});
    StepSeconds(0.8f);
    EXPECT_TRUE(notice()) << "between the messages";
    EXPECT_TRUE(ShowsMessage("Well done!"));
    // Steps past the first notice's time. The second must not follow it at once, since the message
    // is still up.
    StepSeconds(meta::AchievementsNotificationView::SecondsShown);
    EXPECT_FALSE(notice()) << "the notice for the cleared wafers waits for the second message";
    Tap("TutorialStepView/DismissArea");
    // Long enough for the step's delay of 0.2 seconds to pass and the waiting notice to come up.
    StepSeconds(0.5f);
    EXPECT_TRUE(notice());
}

} // namespace
} // namespace fizzmere::level

namespace fizzmere::level {
namespace {

/// The first message of a level's tutorial, on the sizes of screen that players have, and after a turn of the screen.
struct TutorialScreen
{
    // Counted from 1; ShowScreen takes the index from 0, hence the subtraction in the test.
    int level;
    Vector2Int size;
};

// Serves the TEST_P below and a plain TEST_F as well; the latter has no parameter and must not
// call GetParam.
class TutorialLooksTest : public GameScreenTest, public testing::WithParamInterface<TutorialScreen>
{
protected:
    static Rect Area(const SceneObject& object)
    {
        // Takes the element's size at its world scale around the object's position. Rotation is
        // not taken into account.
        const Vector2 size = object.GetComponent<ui::UIElement>()->Size() * Vector2(object.WorldScale());
        return Rect::FromCenter(Vector2(object.Position()), size);
    }

    static Rect ViewportArea(const Rect& world)
    {
        const Camera& camera = *Screen()->ViewCamera();
        // Mapping two opposite corners is enough as long as the camera is not rotated, because the
        // sides then stay parallel to the axes.
        return Rect::FromMinMax(Vector2(camera.WorldToViewportPoint(Vector3(world.Min(), 0))),
                                Vector2(camera.WorldToViewportPoint(Vector3(world.Max(), 0))));
    }

    static std::vector<Rect> CellAreas()
    {
        const board::LevelSimulation& board = *Screen()->Simulation();
        // The distance between two neighbouring cells serves as both width and height of a cell.
        const float pitch = board.WorldPositionFromLocation({1, 0}).x - board.WorldPositionFromLocation({0, 0}).x;
        std::vector<Rect> cells;
        for (const Ref<board::Entity>& entity : board.GetWorld().Entities())
            if (const auto* cell = entity->GetComponent<board::Cell>())
                cells.push_back(
                    Rect::FromCenter(Vector2(board.WorldPositionFromLocation(cell->Position())), Vector2(pitch)));
        return cells;
    }

    /// The mean brightness, from 0 to 1, of the captured screen over the board's cells that the message leaves.
    static float BoardBrightness(const Image& image, const Rect& message)
    {
        const Camera& camera = *Screen()->ViewCamera();
        double sum = 0;
        int count = 0;
        for (const Rect& cell : CellAreas())
        {
            if (cell.Overlaps(message))
                continue;
            // Samples one pixel at the centre of each cell, not the cell's whole area.
            const Vector3 pixel = camera.WorldToScreenPoint(Vector3(cell.Center(), 0));
            const Pixel& colour = image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
            // The mean of the three channels, brought to the range 0 to 1: for 51, 102 and 102
            // that is 255 / 765, or a third.
            sum += (colour.r + colour.g + colour.b) / (3 * 255.0);
            ++count;
        }
        // If the message overlapped every cell, this would be zero divided by zero, and the
        // resulting NaN fails the caller's EXPECT_LT.
        return static_cast<float>(sum / count);
    }

    /// Draws every frame through one device, as the window does: the mask is painted only when it changes.
    void StepDrawing(float seconds)
    {
        // The number of frames is the time multiplied by the engine's rate: at 60 frames a second,
        // 0.5 would give 30.
        for (int frame = 0; frame < seconds * Engine::FramesPerSecond; ++frame)
        {
            Step();
            device.DrawTargets(Graphics::Frame());
        }
    }

    /// On the screen, off the lit cells and the pointers, and off the moves, the goals and the booster buttons.
    void ExpectTheMessageClear(const std::string& shot)
    {
        // Shows what the device has drawn so far, so StepDrawing has to run before this method.
        const Image image = device.Capture(Graphics::Frame());
        // Pictures are written only if the SCREENSHOTS environment variable names a folder; the
        // checks run either way.
        if (const char* folder = std::getenv("SCREENSHOTS"))
            image.SavePng(std::filesystem::path(folder) / (shot + ".png"));
        const Weak<TutorialStepView> view = Scene::FindComponents<TutorialStepView>().at(0);
        const Rect message = Area(*view->Owner()->Find("Bubble"));
        const Rect bubble = ViewportArea(message);
        // In viewport coordinates the screen reaches from 0 to 1 both ways; a bubble that touches
        // the edge still passes.
        EXPECT_TRUE(bubble.XMin() >= 0 && bubble.YMin() >= 0 && bubble.XMax() <= 1 && bubble.YMax() <= 1)
            << shot << ": the message is off the screen";

        std::vector<std::pair<std::string, Rect>> inSight;
        // A cut-out's viewport size of 2 spans the view.
        for (const auto& cutout : Screen()->UI()->RunningTutorial()->Overlay().Mask().Cutouts())
            inSight.emplace_back("a lit cell",
                                 Rect::FromCenter(cutout->ViewportPosition(), cutout->ViewportSize() / 2.f));
        // A pointer counts only while it is shown, and each of its elements is tested alone, so
        // the message may stand between them.
        for (const std::string_view pointer : {"Finger", "BoosterArrow"})
            if (const Weak<SceneObject> object = view->Owner()->Find(pointer); object->IsActiveSelf())
                for (const auto& part : object->GetComponentsInChildren<ui::UIElement>())
                    inSight.emplace_back(pointer, ViewportArea(Area(*part->Owner())));
        inSight.emplace_back("the moves", ViewportArea(Area(*Screen()->UI()->CurrentScoreBar()->Owner())));
        // A goal is taken as a small square around its centre, a hundredth of the view wide, and
        // not at its full size.
        for (const auto& goal : Screen()->Owner()->GetComponentsInChildren<board_view::CollectGoalCharacter>())
            inSight.emplace_back(
                "a goal",
                Rect::FromCenter(Vector2(Screen()->ViewCamera()->WorldToViewportPoint(goal->Owner()->Position())),
                                 Vector2(0.01f)));
        for (const auto& button : Screen()->Owner()->GetComponentsInChildren<board_view::BoosterButton>())
            inSight.emplace_back("a booster", ViewportArea(Area(*button->Owner())));
        for (const auto& [what, area] : inSight)
            EXPECT_FALSE(bubble.Overlaps(area)) << shot << ": the message covers " << what;
        EXPECT_LT(BoardBrightness(image, message), 0.3f) << shot << ": the board is not darkened";
    }

    GraphicsDevice device;
};

TEST_P(TutorialLooksTest, TheMessageLeavesWhatMattersInSightAlsoAfterATurn)
{
    const auto [level, size] = GetParam();
    BootGame();
    Screen::Resize(size.x, size.y);
    ShowScreen(level - 1);
    WaitForView("TutorialStepView");
    StepDrawing(1);
    ExpectTheMessageClear(fmt::format("tutorial-{}-{}x{}", level, size.x, size.y));

    // Turns the screen with the same message still up, for example from 540x960 to 960x540, and
    // leaves half a second for the new layout.
    Screen::Resize(size.y, size.x);
    StepDrawing(0.5f);
    ExpectTheMessageClear(fmt::format("tutorial-{}-{}x{}-turned", level, size.x, size.y));
}

// The first level lights its goal and then its moves, over a darkened board that a wide screen leaves room beside.
TEST_F(TutorialLooksTest, OnAWideScreenTheGoalsAndMovesMessagesStandBesideTheBoard)
{
    BootGame();
    Screen::Resize(1280, 720);
    ShowScreen(0);
    WaitForView("TutorialStepView");
    // This tap takes the tutorial past its first message, so that the step about the goals can
    // follow.
    player.TapCell({0, 0});
    using enum TutorialStep::DismissType;
    for (const auto& [step, type] : {std::pair{"goals", HighlightGoals}, std::pair{"moves", HighlightMoves}})
    {
        // The runner and its step may both be null between messages, so they are tested first.
        // Waiting for the cut-outs too makes sure that the lights are there before the picture is
        // judged.
        const auto isLit = [type] {
            const Ref<TutorialRunner>& runner = Screen()->UI()->RunningTutorial();
            return runner && runner->CurrentStep() && runner->CurrentStep()->dismissType == type &&
                   !runner->Overlay().Mask().Cutouts().empty();
        };
        ASSERT_TRUE(StepUntil(isLit)) << step;
        StepDrawing(1);
        const Weak<TutorialStepView> view = Scene::FindComponents<TutorialStepView>().at(0);
        const Rect message = Area(*view->Owner()->Find("Bubble"));
        // ExpectTheMessageClear looks at the lit cells only. Here the message must keep off every
        // cell of the board, because a wide screen has room beside it.
        for (const Rect& cell : CellAreas())
            EXPECT_FALSE(message.Overlaps(cell)) << step << ": the message covers the cell at " << cell.ToString();
        ExpectTheMessageClear(fmt::format("tutorial-1-1280x720-{}", step));
        // Dismissing the goals message lets the moves message come, which the next round waits
        // for.
        Tap("TutorialStepView/DismissArea");
        StepSeconds(0.6f);
    }
}

// The fourth level lights the middle of a tall board, the sixth begins by teaching the paw booster, and the eighth
// lights its top row.
std::vector<TutorialScreen> TutorialScreens()
{
    std::vector<TutorialScreen> screens;
    // Three levels on two upright screens and a wide one make nine cases, and the test turns each
    // of them once.
    for (const int level : {4, 6, 8})
        for (const Vector2Int& size : {Vector2Int(540, 960), Vector2Int(540, 1170), Vector2Int(1280, 720)})
            screens.push_back({level, size});
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialLooksTest, testing::ValuesIn(TutorialScreens()), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in these names, and each must be
    // unique; a case is called, for example, Level4_540x960.
    return fmt::format("Level{}_{}x{}", info.param.level, info.param.size.x, info.param.size.y);
});

} // namespace
} // namespace fizzmere::level
