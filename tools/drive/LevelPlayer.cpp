/*
 * Plays a level through taps at screen points and reads the game's state between them to decide
 * what comes next. Play is the centre: it waits for the board to rest, answers a tutorial step if
 * one waits, and otherwise lets SimplePlayer pick a cell and checks that the tap cost a move. The
 * game screen is looked up again for each step, since it may come and go while the driver runs
 * frames. Whatever keeps a level from going on, such as a missing booster or a tap without effect,
 * ends in an Error.
 */
#include "tools/drive/LevelPlayer.h"

#include "board/boosters/BoosterBar.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Power.h"
#include "board/session/LevelSession.h"
#include "board_view/systems/BoosterButton.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "level/flows/Flow.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewIntro.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/TutorialRunner.h"
#include "level/game_screen/TutorialStepView.h"
#include "meta/story/StoryFlow.h"
#include "meta/story/StoryIntroView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "tests/support/SimplePlayer.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::drive {

using board::SimplePlayer;
using level::GameView;
using level::TutorialStep;
using ui::UIViewManager;

namespace {

constexpr double Patience = 120;

Weak<GameView> GameScreen()
{
    // Gives nothing, rather than failing, before the view manager exists, so it can be asked while
    // the game still boots.
    return UIViewManager::Instance() ? UIViewManager::Instance()->FindView<GameView>() : nullptr;
}

/// Views that let taps through, such as the story around the first level, do not cover the screen.
bool IsOnTop(const GameView& screen)
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    // Walks from the top of the stack down, so the first view that blocks others decides. A game
    // screen under a view that does not block counts as on top, and under one that does it does
    // not. A screen that is not in the stack at all ends at the last return.
    for (int index = views->StackCount() - 1; index >= 0; --index)
    {
        const Weak<ui::UIView> view = views->GetAtIndex(index);
        if (view == &screen)
            return true;
        if (view->blockOtherViews)
            return false;
    }
    return false;
}

bool TakesTaps(const GameView& screen)
{
    return IsOnTop(screen) && screen.IsReadyForMove();
}

// Tells a board that will not take a move by mere waiting from one that is just busy: the session
// is over, or another view covers it. Covers do not count while views animate, as one that is
// coming or going says nothing lasting, and nothing counts while the intro runs.
bool IsInterrupted(const GameView& screen)
{
    const bool hasEnded = screen.Session()->State() != board::LevelSession::SessionState::Playing;
    // The loading screen stays on top of the new board for some seconds.
    const bool isLoading = static_cast<bool>(UIViewManager::Instance()->FindView<popups::LoadingScreenView>());
    const bool isCovered = !IsOnTop(screen) && !isLoading && !UIViewManager::Instance()->AnyViewsAnimating();
    return !screen.Intro()->IsRunning() && (hasEnded || isCovered);
}

/// The step of the level's tutorial that waits for the player, once its view has come in and the board rests.
const TutorialStep* WaitingTutorialStep(const GameView& screen)
{
    const Ref<level::TutorialRunner>& tutorial = screen.UI()->RunningTutorial();
    const Weak<level::TutorialStepView> view = UIViewManager::Instance()->FindView<level::TutorialStepView>();
    const bool isShown = view && !view->IsClosing() && !UIViewManager::Instance()->AnyViewsAnimating();
    return tutorial && isShown && !screen.Simulation()->IsRunning() ? tutorial->CurrentStep() : nullptr;
}

std::optional<board::Point> PowerPieceCell(const GameView& screen)
{
    // The first match in the world's order is taken. Removed entities are passed over, since
    // tapping where one lay would not reach a power piece.
    for (const Ref<board::Entity>& entity : screen.Simulation()->GetWorld().Entities())
        if (!entity->IsRemoved() && entity->Has<board::Power>() && entity->Has<board::BoardPosition>())
            return entity->Get<board::BoardPosition>().position;
    return std::nullopt;
}

/// Where the step points, or else the first of its cells.
board::Point CellOfStep(const TutorialStep& step)
{
    // The finger's place also serves a step without cells, since front() needs at least one.
    if (step.showFinger || step.activeCells.empty())
        return step.fingerLocation;
    return step.activeCells.front();
}

} // namespace

// Waits until something can be decided and tells whether the board takes a tap. False means that
// the level has ended, that a view covers it or that a tutorial step waits, so a caller that wants
// to go on has to look at the tutorial first.
bool LevelPlayer::WaitForBoard()
{
    int quietFrames = 0;
    const auto isDecided = [&] {
        const Weak<GameView> screen = GameScreen();
        const bool isQuiet = screen && !ui::UICamera::InputDisabled() &&
                             (TakesTaps(*screen) || IsInterrupted(*screen) || WaitingTutorialStep(*screen));
        // A single busy check starts the count again, so a short pause between two reactions of
        // the board is not taken for rest. With QuietSteps at 10, for example, it would take 11
        // quiet checks in a row.
        quietFrames = isQuiet ? quietFrames + 1 : 0;
        return quietFrames > SimplePlayer::QuietSteps;
    };
    driver.RunUntil(isDecided, Patience, "the board to rest");
    return TakesTaps(*GameScreen());
}

// True means that a step was answered and the board has to be waited for again; false means that
// no step waits and nothing was tapped.
bool LevelPlayer::FollowTutorial()
{
    const Weak<GameView> screen = GameScreen();
    const TutorialStep* step = screen ? WaitingTutorialStep(*screen) : nullptr;
    if (!step)
        return false;

    switch (step->dismissType)
    {
    case TutorialStep::DismissType::TapCluster: TapCell(CellOfStep(*step)); break;
    case TutorialStep::DismissType::TapPowerPiece:
        if (const std::optional<board::Point> cell = PowerPieceCell(*screen))
            TapCell(*cell);
        else
            throw Error("The tutorial asks for a power piece, but the board has none");
        break;
    case TutorialStep::DismissType::UseBooster:
    case TutorialStep::DismissType::UseBoosterForced:
        // The booster has to be picked before the cell it is used on. The frames between the two
        // taps give the game time to react to the first.
        TapBooster(step->boosterId);
        driver.RunFrames(30);
        TapCell(CellOfStep(*step));
        break;
    default: driver.Tap(TapPointOf("TutorialStepView/DismissArea")); break;
    }

    // Without this wait, the next round of Play could find the same step still current and answer
    // it twice. The reference held here keeps the tutorial alive while it is asked, and the step
    // is only compared by its address, not read.
    const Ref<level::TutorialRunner> tutorial = screen->UI()->RunningTutorial();
    driver.RunUntil([&] { return !screen->UI()->RunningTutorial() || tutorial->CurrentStep() != step; }, 10,
                    "the tutorial to take the step");
    return true;
}

void LevelPlayer::TapBooster(const player_state::InventoryItem& booster)
{
    const Weak<board::BoosterBar> bar = Scene::FindComponent<board::BoosterBar>();
    const Weak<board_view::BoosterButton> button = bar ? bar->FindButton(booster) : nullptr;
    // No bar, no button for the booster and no point on the screen all lead to the same error
    // below.
    const std::optional<Vector2> point = button ? ScreenPointOf(*button->Owner()) : std::nullopt;
    if (!point)
        throw Error(fmt::format("The booster bar shows no {}", booster.value));
    driver.Tap(*point);
}

bool LevelPlayer::TapUsesMove(const GameView& screen, board::Point cell)
{
    const int movesUsed = screen.Session()->MovesUsed();
    TapCell(cell);
    // A tap may take some frames to be counted, so it gets up to one second's worth of them, and
    // the loop ends early once the count changes. The count is read before the tap, since the
    // driver may already have moved the game on when TapCell returns.
    for (int frame = 0; frame < Engine::FramesPerSecond && screen.Session()->MovesUsed() == movesUsed; ++frame)
        driver.RunFrames();
    return screen.Session()->MovesUsed() > movesUsed;
}

void LevelPlayer::TapCell(board::Point cell)
{
    driver.Tap(ScreenPointOfCell(cell));
}

Vector2 LevelPlayer::ScreenPointOfCell(board::Point cell) const
{
    const Weak<GameView> screen = GameScreen();
    if (!screen)
        throw Error("No level is on the screen");
    // The simulation turns the cell into a place in the world, and the level's own camera turns
    // that into a point on the screen. Whether the cell lies on the board is not checked here.
    return Vector2(screen->ViewCamera()->WorldToScreenPoint(screen->Simulation()->WorldPositionFromLocation(cell)));
}

// Chooses for the present moment and neither waits nor taps, unlike Play. It gives nothing when no
// level is shown, input is off, or the board is covered or not ready for a move.
std::optional<board::Point> LevelPlayer::ChooseCell(Skill skill) const
{
    const Weak<GameView> screen = GameScreen();
    if (!screen || ui::UICamera::InputDisabled() || !TakesTaps(*screen))
        return std::nullopt;
    const SimplePlayer player(screen->Simulation());
    return skill == Skill::Bad ? player.ChooseWorstTap() : player.ChooseTap();
}

void LevelPlayer::Play(Skill skill, int moves)
{
    for (int made = 0;;)
    {
        const bool takesTaps = WaitForBoard();
        // Comes before the test of takesTaps, because a waiting step can be the very reason why
        // the board takes no taps. Steps do not count as moves.
        if (FollowTutorial())
            continue;
        // The limit is tested only after the wait, so the board has come to rest from the last
        // move on return. With moves at 2, two taps are made and the third round returns here;
        // with 0, only tutorial steps are answered.
        if (!takesTaps || made == moves)
            return;

        const Weak<GameView> screen = GameScreen();
        const SimplePlayer player(screen->Simulation());
        const std::optional<board::Point> cell = skill == Skill::Bad ? player.ChooseWorstTap() : player.ChooseTap();
        if (!cell)
            throw Error("The level goes on, but nothing can be tapped");

        // A resting board on top takes every tap on a group: one that makes no move is a fault of the game.
        if (!TapUsesMove(*screen, *cell))
            throw Error(fmt::format("The board at rest takes no tap on cell {} {}", cell->x, cell->y));
        ++made;
    }
}

void LevelPlayer::PlayStory()
{
    PlayStoryLevel();
    // Ends as soon as the current flow is no StoryFlow, even if another flow has already followed
    // it.
    driver.RunUntil([] { return !As<meta::StoryFlow>(level::Flow::Current()); }, 60, "the story to end");
}

void LevelPlayer::PlayStoryLevel()
{
    const auto isActive = [](std::string_view name) { return !FindActive(name).empty(); };
    driver.RunUntil([&] { return isActive("StoryIntroView"); }, 30, "the story");

    // Play takes a tap only once its panel has come in.
    driver.RunUntil(
        [] {
            const auto intro = UIViewManager::Instance()->FindView<meta::StoryIntroView>();
            return intro && intro->playClicked;
        },
        30, "the Play button");
    driver.Tap(TapPointOf("StoryIntroView/Play"));
    driver.RunUntil([&] { return isActive("TutorialStepView"); }, 30, "the first tutorial step");

    // The opening steps are tapped at fixed times: cell 0 0 after 330 frames, then the dismiss
    // area after 150 and again after 90 more. Only then does Play take over, with any steps that
    // remain. If the game's opening changes its pace or its order, these counts have to change
    // with it.
    driver.RunFrames(330);
    TapCell({0, 0});
    driver.RunFrames(150);
    driver.Tap(TapPointOf("TutorialStepView/DismissArea"));
    driver.RunFrames(90);
    driver.Tap(TapPointOf("TutorialStepView/DismissArea"));
    driver.RunFrames(60);
    Play(Skill::Sensible);
}

} // namespace fizzmere::drive
