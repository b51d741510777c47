#include "tools/drive/LevelPlayer.h"

#include "board/rules/LevelSimulation.h"
#include "board/session/LevelSession.h"
#include "core/Error.h"
#include "engine/render/Camera.h"
#include "level/flows/Flow.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewIntro.h"
#include "level/game_screen/GameViewUI.h"
#include "meta/story/StoryFlow.h"
#include "meta/story/StoryIntroView.h"
#include "tests/support/SimplePlayer.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::drive {

using board::SimplePlayer;
using level::GameView;
using ui::UIViewManager;

namespace {

constexpr double Patience = 120;

Weak<GameView> GameScreen()
{
    return UIViewManager::Instance() ? UIViewManager::Instance()->FindView<GameView>() : nullptr;
}

/// Views that let taps through, such as the story around the first level, do not cover the screen.
bool IsOnTop(const GameView& screen)
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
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

bool IsInterrupted(const GameView& screen)
{
    const bool hasEnded = screen.Session()->State() != board::LevelSession::SessionState::Playing;
    const bool isCovered = !IsOnTop(screen) && !UIViewManager::Instance()->AnyViewsAnimating();
    // A tutorial step waits for the player, who may then tap only what it shows.
    const bool isTeaching = screen.UI()->IsTutorialRunning() && !UIViewManager::Instance()->AnyViewsAnimating();
    return !screen.Intro()->IsRunning() && (hasEnded || isCovered || isTeaching);
}

} // namespace

bool LevelPlayer::WaitForBoard()
{
    int quietFrames = 0;
    const auto isDecided = [&] {
        const Weak<GameView> screen = GameScreen();
        const bool isQuiet = screen && !ui::UICamera::InputDisabled() && (TakesTaps(*screen) || IsInterrupted(*screen));
        quietFrames = isQuiet ? quietFrames + 1 : 0;
        return quietFrames > SimplePlayer::QuietSteps;
    };
    driver.RunUntil(isDecided, Patience, "the board to rest");
    return TakesTaps(*GameScreen());
}

void LevelPlayer::TapCell(board::Point cell)
{
    const Weak<GameView> screen = GameScreen();
    if (!screen)
        throw Error("No level is on the screen");
    driver.Tap(
        Vector2(screen->ViewCamera()->WorldToScreenPoint(screen->Simulation()->WorldPositionFromLocation(cell))));
}

std::optional<board::Point> LevelPlayer::ChooseCell(Skill skill) const
{
    const Weak<GameView> screen = GameScreen();
    if (!screen || ui::UICamera::InputDisabled() || !TakesTaps(*screen))
        return std::nullopt;
    const SimplePlayer player(screen->Simulation());
    return skill == Skill::Bad ? player.ChooseWorstTap() : player.ChooseTap();
}

void LevelPlayer::Play(Skill skill)
{
    while (WaitForBoard())
    {
        const Weak<GameView> screen = GameScreen();
        const SimplePlayer player(screen->Simulation());
        const std::optional<board::Point> cell = skill == Skill::Bad ? player.ChooseWorstTap() : player.ChooseTap();
        if (!cell)
            throw Error("The level goes on, but nothing can be tapped");

        const int movesUsed = screen->Session()->MovesUsed();
        TapCell(*cell);
        driver.RunUntil([&] { return screen->Session()->MovesUsed() > movesUsed; }, 1,
                        fmt::format("the tap on cell {} {} to use a move", cell->x, cell->y));
    }
}

void LevelPlayer::PlayStory()
{
    PlayStoryLevel();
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
