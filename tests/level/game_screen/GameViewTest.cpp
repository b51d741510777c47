/*
 * Plays on the complete game screen and checks that the rules and the picture agree: moves,
 * points, score bar, intro, turned screens, slave mode, and what a closed screen leaves behind.
 * Begin brings a test to its first move; tests that need the intro, or that set up the screen's
 * parameters, boot and show the screen themselves. The score bar follows the session with a delay,
 * so a test steps some time before it reads the shown numbers.
 */
#include "board/rules/LevelSimulation.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/systems/RenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameViewIntro.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/ScoreBar.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIWidget.h"

#include <set>
#include <tuple>

namespace fizzmere::level {
namespace {

using namespace board_view;

class GameViewTest : public GameScreenTest
{
protected:
    void Begin(const LevelDesign& design = {})
    {
        BootWith(design);
        ShowScreen();
        WaitForFirstMove();
    }

    // Looks the current score bar up at each call, so the path is followed on the bar in use at
    // that moment.
    static Weak<SceneObject> OnScoreBar(std::string_view path)
    {
        return Screen()->UI()->CurrentScoreBar()->Owner()->Find(path);
    }

    static std::string TextOnScoreBar(std::string_view path)
    {
        return OnScoreBar(path)->GetComponent<ui::UILabel>()->Text();
    }

    /// The copies of pieces that wait, inactive and without a parent, for another board.
    static int StoredPieces()
    {
        std::set<const SceneObject*> copies;
        // Inactive objects are included, because the stored copies are inactive. Collecting their
        // topmost objects in a set counts a piece with several visuals once.
        for (const Weak<IVisualComponent>& visual : Scene::FindComponents<IVisualComponent>(Inactive::Include))
        {
            const SceneObject* top = dynamic_cast<const Component&>(*visual).Owner().Get();
            // Climbs to the object that has no parent. Only if that one is itself inactive does
            // the piece count as stored, so pieces below an active root are left out.
            while (top->Parent())
                top = top->Parent().Get();
            if (!top->IsActiveSelf())
                copies.insert(top);
        }
        return static_cast<int>(copies.size());
    }

    static bool IsOnScreen(Vector3 world)
    {
        // Viewport coordinates run from 0 to 1 across the view in both directions; a point exactly
        // on the edge does not count as on the screen.
        const Vector3 point = Screen()->ViewCamera()->WorldToViewportPoint(world);
        return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
    }
};

TEST_F(GameViewTest, ATapUsesOneMoveScoresAndIsLogged)
{
    Begin({.moves = 9, .goal = 99});
    Screen()->StartLevel(false, false);
    // A tap on this cell must not cost a move; the next one, on the yellow group, must.
    player.TapCell({3, 0});
    EXPECT_EQ(Session().MovesUsed(), 0);

    player.TapCell(YellowGroup);
    player.WaitForBoard();
    // Gives the score bar time to count up to the session's points before the texts are compared.
    StepSeconds(2);

    EXPECT_EQ(Session().MovesLeft(), 8);
    // The yellow group takes three pieces off the goal, 99 to 96, and three drifting points go
    // with them.
    EXPECT_EQ(Session().GetGoalPiecesRemaining(), 96);
    EXPECT_EQ(Session().Stats().clicks.clicks.at(0).location, YellowGroup);
    EXPECT_EQ(CountEffects(EffectNames::DriftingPoints), 3);
    EXPECT_GT(Session().Points(), 0);
    EXPECT_EQ(TextOnScoreBar("Points"), std::to_string(Session().Points()));
    EXPECT_EQ(TextOnScoreBar("Moves/Pulse/Count"), "8");
}

TEST_F(GameViewTest, SpareMovesBecomeRocketsWhosePointsCount)
{
    Begin({.moves = 4});
    player.Play(drive::LevelPlayer::Skill::Sensible);
    EXPECT_EQ(Session().State(), SessionState::GoalReached);

    const int pointsAtGoal = Session().Points();
    int aftermathPoints = 0;
    // Subscribed once the goal is reached, so that only the points of the spare moves are summed.
    Session().PointsAdded.Subscribe([&](int points) { aftermathPoints += points; });
    ASSERT_TRUE(StepUntil([&] { return playEndedCount > 0; }));

    EXPECT_EQ(Session().State(), SessionState::Completed);
    // One trail for each spare move: four moves less the one that met the goal.
    EXPECT_EQ(CountEffects(EffectNames::AftermathMovesTrailEffect), 3);
    EXPECT_GT(aftermathPoints, 0);
    EXPECT_GE(Session().Points(), pointsAtGoal + aftermathPoints);
    EXPECT_EQ(TextOnScoreBar("Moves/Pulse/Count"), "0");
    // Two more seconds would show a second end of play, which must not come.
    StepSeconds(2);
    EXPECT_EQ(playEndedCount, 1);
}

TEST_F(GameViewTest, MeetingTheGoalWithTheLastMoveWins)
{
    Begin({.moves = 1});
    player.TapCell(YellowGroup);
    ASSERT_TRUE(StepUntil([&] { return playEndedCount > 0; }));
    EXPECT_EQ(Session().State(), SessionState::Completed);
}

TEST_F(GameViewTest, ATapDuringTheIntroOnlySpeedsItUp)
{
    BootWith({});
    ShowScreen();
    SettleViews();
    player.TapCell(YellowGroup);
    Tap(Vector2(320, 480));
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Screen()->Intro()->DeltaTimeMultiplier(), 8);

    // At eight times the pace the rest of the intro has to be over within 0.6 seconds, and neither
    // tap may have cost a move.
    EXPECT_TRUE(StepUntil([] { return !Screen()->Intro()->IsRunning(); }, 0.6f));
    EXPECT_EQ(Session().MovesUsed(), 0);
}

TEST_F(GameViewTest, TheBoardComesInFilledAheadAndShowsWhatAFillThenWouldGive)
{
    BootWith({.moves = 9, .goal = 99});
    ShowScreen();
    Step(2);
    const Weak<SceneObject> board = Screen()->Owner()->Find("Board/BoardRoot");
    // The test means something only while the board is still hidden and the intro runs, so that is
    // made sure of first.
    ASSERT_TRUE(board && !board->IsActiveSelf() && Screen()->Intro()->IsRunning());
    const std::vector<Weak<ui::UIWidget>> widgets = board->GetComponentsInChildren<ui::UIWidget>(Inactive::Include);
    int filledAhead = 0;
    // Labels and disabled widgets are left out; the other widgets must already have their geometry
    // before the board is shown.
    for (const Weak<ui::UIWidget>& widget : widgets)
        if (!dynamic_cast<const ui::UILabel*>(widget.Get()) && widget->IsEnabled())
        {
            EXPECT_FALSE(widget->IsMarkedForChange()) << widget->Owner()->Name() << " waits for the board to come in";
            ++filledAhead;
        }
    // Without this the loop would also pass if it had found no widget to check.
    EXPECT_GT(filledAhead, 0);

    ASSERT_TRUE(StepUntil([] { return !Screen()->Intro()->IsRunning(); }));
    for (const Weak<ui::UIWidget>& widget : board->GetComponentsInChildren<ui::UIWidget>())
    {
        const Mesh& mesh = *widget->GetMesh();
        // The tuple holds copies, while mesh refers to the widget's own mesh. After the forced
        // refill the comparison therefore sets the picture that was shown against a fresh one.
        const auto shown = std::tuple(mesh.vertices, mesh.uvs, mesh.colors, mesh.stretches, mesh.Triangles());
        widget->MarkAsChanged();
        widget->UpdateGeometry();
        EXPECT_TRUE(shown == std::tuple(mesh.vertices, mesh.uvs, mesh.colors, mesh.stretches, mesh.Triangles()))
            << widget->Owner()->Name() << " shows another picture than a fill gives";
    }
}

TEST_F(GameViewTest, TurningTheScreenEndsTheIntroEvenWhenNoTimePasses)
{
    BootWith({.moves = 9, .goal = 99});
    ShowScreen();
    StepSeconds(0.5f);
    Screen::Resize(1280, 720);
    // Two frames with no time between them: the intro has to end because of the new size, not
    // because its time has run out.
    Step(2, 0);

    EXPECT_FALSE(Screen()->Intro()->IsRunning());
    EXPECT_FLOAT_EQ(Screen()->ViewCamera()->orthographicSize, 480);
    WaitForFirstMove();
    StepSeconds(1);
    EXPECT_TRUE(Screen()->GoalArea()->AllGoalsFullyVisible());
    EXPECT_EQ(TextOnScoreBar("Moves/Pulse/Count"), "9");
    player.TapCell(YellowGroup);
    EXPECT_EQ(Session().MovesUsed(), 1);
}

TEST_F(GameViewTest, BoardGoalsAndMovesStayOnScreensOfEveryShape)
{
    Begin();
    // The sizes run from tall to very wide; 900x900 and 910x900 test an exact square and a screen
    // just wider than one.
    for (const auto& [width, height] : {std::pair(540, 1200), {900, 900}, {910, 900}, {1920, 800}, {640, 960}})
    {
        SCOPED_TRACE(width);
        Screen::Resize(width, height);
        Step(3);
        // Two opposite points of the board, each 150 units from its root in both directions.
        EXPECT_TRUE(IsOnScreen(Screen()->BoardRoot()->TransformPoint({-150, -150, 0})));
        EXPECT_TRUE(IsOnScreen(Screen()->BoardRoot()->TransformPoint({150, 150, 0})));
        EXPECT_TRUE(IsOnScreen(Screen()->GoalArea()->GoalPositions().at(0)->Position()));
        EXPECT_TRUE(IsOnScreen(Screen()->UI()->MovesLocation()));
        EXPECT_TRUE(Screen()->UI()->CurrentScoreBar()->IsActiveAndEnabled());
    }
}

TEST_F(GameViewTest, TheMovesPulseOnlyWhenFewAreLeft)
{
    Begin({.moves = 6});
    // A few frames are stepped first, because a pulse shows only as a scale that has left 1.
    const auto pulses = [] {
        Step(5);
        return OnScoreBar("Moves/Pulse")->LocalScale() != Vector3(1);
    };
    // From six moves, five left do not pulse and four do; the move added back makes five again and
    // has to bring the scale back to 1.
    Session().UseMove();
    EXPECT_FALSE(pulses());
    Session().UseMove();
    EXPECT_TRUE(pulses());
    Session().AddExtraMoves(1);
    EXPECT_FALSE(pulses());
}

TEST_F(GameViewTest, AStarLightsOnceWhenTheShownScoreReachesIt)
{
    Begin();
    Session().AddPoints(Session().Level().StarThresholds()[1]);
    Step();
    // The session has the points already, but after one step the shown score is still on its way,
    // and the star waits for that.
    EXPECT_FALSE(OnScoreBar("Track/Second/Lit")->IsActiveSelf());

    StepSeconds(3);
    EXPECT_TRUE(OnScoreBar("Track/Second/Lit")->IsActiveSelf());
    EXPECT_FALSE(OnScoreBar("Track/Third/Lit")->IsActiveSelf());
    // One effect each for the first and the second star, although a single addition of points
    // passed both thresholds.
    EXPECT_EQ(CountEffects(EffectNames::CollectEffect), 2);
}

TEST_F(GameViewTest, InSlaveModeOnlyItsOwnerStepsIt)
{
    BootWith({});
    parameters->slaveMode = true;
    ShowScreen();
    StepSeconds(1);
    // A second of ordinary frames must not have set up the goals; only the two calls of Step below
    // do that.
    EXPECT_TRUE(Screen()->GoalArea()->Characters().empty());
    EXPECT_FALSE(Screen()->UI()->IsActiveAndEnabled());

    Screen()->Step(false);
    Screen()->Step(false);
    EXPECT_EQ(Screen()->GoalArea()->Characters().size(), 1u);
}

TEST_F(GameViewTest, AClosedScreenLeavesNoPiecesAndNoSpareEffectsBehind)
{
    BootWith({.moves = 20, .goal = 99});
    const auto playAndClose = [this](int moves) {
        // Drops the session of the round before, so that the next screen is not given a level
        // already played.
        parameters->session = nullptr;
        ShowScreen();
        WaitForFirstMove();
        // Taps only when the board is ready, and stops early if it does not become ready.
        for (int move = 0; move < moves && player.WaitForBoard(); ++move)
            player.TapCell(player.ChooseCell(drive::LevelPlayer::Skill::Sensible).value());
        Screen()->Close();
        StepSeconds(2);
        return EffectPool::Instance()->PoolObject()->ChildCount();
    };

    // The short level has to come first, because its count is the limit. Twelve moves use more
    // effects than one, yet closing that screen may leave no more of them in the pool.
    const int effectsAfterAShortLevel = playAndClose(1);
    EXPECT_LE(playAndClose(12), effectsAfterAShortLevel);
    EXPECT_EQ(StoredPieces(), 0);
}

TEST_F(GameViewTest, AScreenWhoseBoardIsGoneStillTurns)
{
    Begin();
    // As a skipped story leaves its screen: the board goes first, and the screen fades out after it.
    Screen()->DestroySimulation();
    Screen::Resize(960, 640);
    // These frames answer the new size with no simulation left to ask for the board's layout.
    EXPECT_NO_THROW(Step(2));
    EXPECT_TRUE(IsOnScreen(Screen()->UI()->MovesLocation()));
}

} // namespace
} // namespace fizzmere::level
