#include "bench/LevelRound.h"

#include "board/ecs/World.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Power.h"
#include "board/session/LevelSession.h"
#include "board_view/systems/BoosterButton.h"
#include "core/Error.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "level/data/MainProgressionManager.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewIntro.h"
#include "level/game_screen/GameViewUI.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "map/elements/MapDot.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::bench {

namespace {

using drive::Driver;
using level::GameView;
using level::TutorialStep;
using ui::UIViewManager;
using enum TutorialStep::DismissType;

constexpr double Patience = 60;

Weak<GameView> GameScreen()
{
    return UIViewManager::Instance()->FindView<GameView>();
}

bool IsSettled()
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    return !views->AnyViewsAnimating() && !views->IsFading() && !ui::UICamera::InputDisabled();
}

/// The ad that the ad network shows covers the whole game; a person closes it by its button once it may.
bool IsAdShowing()
{
    return platform::AdNetworkStandIn::Instance().Showing().has_value();
}

/// The map's buttons are a view of their own, over the map.
bool IsMapOnTop()
{
    const Weak<ui::UIView> top = UIViewManager::Instance()->GetTopLayerView();
    return !IsAdShowing() && top &&
           (top->Owner()->GetComponent<map::MainMapView>() || top->Owner()->GetComponent<map::MainMapButtonsView>());
}

/// What the player must close before the map takes a tap again: an ad, or a view over the map that takes input.
bool IsMapCovered()
{
    return IsAdShowing() || (IsSettled() && !IsMapOnTop());
}

/// The map takes a dot's tap only once what it shows on its arrival, such as its popups, has ended.
bool IsIdleMap()
{
    const Weak<map::MainMapView> map = UIViewManager::Instance()->FindView<map::MainMapView>();
    return IsSettled() && IsMapOnTop() && map && !map->IsStartupSequenceRunning();
}

const TutorialStep* RunningStep(const GameView& screen)
{
    const Ref<level::TutorialRunner>& tutorial = screen.UI()->RunningTutorial();
    return tutorial ? tutorial->CurrentStep() : nullptr;
}

/// A step takes its tap once its view has come in over a board at rest.
bool TakesStepTap(const GameView& screen)
{
    return RunningStep(screen) && !drive::FindActive("TutorialStepView").empty() && IsSettled() &&
           !screen.Intro()->IsRunning() && !screen.Simulation()->IsRunning();
}

std::optional<board::Point> PowerPieceCell(const board::LevelSimulation& simulation)
{
    for (const Ref<board::Entity>& entity : simulation.GetWorld().Entities())
        if (const auto* at = entity->GetComponent<board::BoardPosition>(); at && entity->Has<board::Power>())
            return at->position;
    return std::nullopt;
}

board::Point StepCell(const TutorialStep& step)
{
    return step.showFinger || step.activeCells.empty() ? step.fingerLocation : step.activeCells.front();
}

void TapBoosterButton(Driver& driver, const TutorialStep& step)
{
    for (const Weak<board_view::BoosterButton>& button : Scene::FindComponents<board_view::BoosterButton>())
        if (button->BoosterId() == step.boosterId.value)
            if (const std::optional<Vector2> point = drive::ScreenPointOf(*button->Owner()))
                return driver.Tap(*point);
    throw Error(fmt::format("No button of the booster {} is on the screen", step.boosterId.value));
}

void TakeStep(Driver& driver, const GameView& screen, const TutorialStep& step)
{
    drive::LevelPlayer player(driver);
    switch (step.dismissType)
    {
    case TapCluster: return player.TapCell(StepCell(step));
    case TapPowerPiece:
        if (const std::optional<board::Point> cell = PowerPieceCell(*screen.Simulation()))
            return player.TapCell(*cell);
        throw Error("The tutorial asks for a power piece, but the board has none");
    case UseBoosterForced:
        TapBoosterButton(driver, step);
        driver.RunUntil([&] { return IsSettled() && !screen.Simulation()->IsRunning(); }, Patience,
                        "the booster to take aim");
        return player.TapCell(StepCell(step));
    case TapToContinue:
    case UseBooster:
    case HighlightGoals:
    case HighlightMoves: return driver.Tap(drive::TapPointOf("TutorialStepView/DismissArea"));
    }
}

void PlayTutorial(Driver& driver, const Weak<GameView>& screen)
{
    const auto isDecided = [&] { return !screen || screen->IsReadyForMove() || TakesStepTap(*screen); };
    for (driver.RunUntil(isDecided, Patience, "the tutorial's step"); screen && RunningStep(*screen);
         driver.RunUntil(isDecided, Patience, "the tutorial's next step"))
    {
        const TutorialStep* step = RunningStep(*screen);
        TakeStep(driver, *screen, *step);
        driver.RunUntil([&] { return !screen || RunningStep(*screen) != step; }, Patience,
                        "the tutorial to take its step");
    }
}

/// A lost level ends on the failure view, after the offer to play on.
void GiveUp(Driver& driver)
{
    drive::RunLine(driver, "settle");
    drive::RunLine(driver, "tap OutOfMovesView/GiveUp");
    drive::RunLine(driver, fmt::format("wait LevelFailedView {}", Patience));
}

std::string ViewsOnScreen()
{
    std::string names;
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    for (int index = 0; index < views->StackCount(); ++index)
        names += " " + views->GetAtIndex(index)->Owner()->Name();
    return names;
}

/// As a player would: an ad by its close button once it may be closed, a feature's popup by the button that the
/// driver's close-popups taps, another view by its button that reads on or claims, or the area that dismisses it, else
/// by the back key.
void CloseTopView(Driver& driver)
{
    if (IsAdShowing())
    {
        driver.RunUntil([] { return !IsAdShowing() || platform::AdNetworkStandIn::Instance().CloseButton(); }, Patience,
                        "the ad's close button");
        if (IsAdShowing())
            drive::RunLine(driver, "close-ad");
        return;
    }
    if (drive::CloseFeaturePopup(driver))
        return;
    const std::string view = UIViewManager::Instance()->GetTopLayerView()->Owner()->Name();
    for (const std::string_view button : {"Continue", "Claim", "DismissArea"})
        if (const std::string path = view + "/" + std::string(button); !drive::FindActive(path).empty())
            return driver.Tap(drive::TapPointOf(path));
    driver.PressBack();
}

/// What takes a tap at the dot: the map, or a view over it, such as the lives bar, which a dot may lie under.
std::optional<std::string> CoverOf(const map::LevelDot& dot)
{
    const std::optional<Vector2> point = drive::ScreenPointOf(*dot.Owner());
    if (!point || *point != glm::clamp(*point, Vector2(0), Screen::Size()))
        return "the screen's edge";
    const std::optional<RayHit> hit = ui::UICamera::Raycast(*point);
    if (!hit)
        return "nothing";
    if (hit->collider->Owner()->GetComponentInParent<map::MainMapView>())
        return std::nullopt;
    return hit->collider->Owner()->Path();
}

bool IsStartViewOpen()
{
    return !drive::FindActive("LevelStartView").empty();
}

/// What a dot's tap brings may first tell of a new booster, or of something else that the player reads and closes.
void OpenStartView(Driver& driver)
{
    constexpr int Attempts = 10;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        driver.RunUntil([] { return IsStartViewOpen() || IsMapCovered(); }, Patience, "the level's start view");
        if (IsStartViewOpen())
            return drive::RunLine(driver, "settle");
        CloseTopView(driver);
    }
    throw Error("The level's start view does not come:" + ViewsOnScreen());
}

/// The start view of the level that unlocks a booster first tells of it, and takes no Play until that is read.
void StartFromStartView(Driver& driver)
{
    constexpr int Attempts = 5;
    const auto isTutorialOpen = [] { return !drive::FindActive("TutorialStepView").empty(); };
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        if (!isTutorialOpen())
            drive::RunLine(driver, "tap LevelStartView/Play");
        driver.RunUntil([&] { return GameScreen() || (isTutorialOpen() && IsSettled()); }, Patience, "the level");
        if (GameScreen())
            return;
        driver.Tap(drive::TapPointOf("TutorialStepView/DismissArea"));
        driver.RunUntil(IsSettled, Patience, "the views to take input");
    }
    throw Error("The level does not start");
}

/// Now and then a tap on a board that takes taps uses no move; the same tap a moment later does.
void PlayOn(Driver& driver, const Weak<GameView>& screen, drive::LevelPlayer::Skill skill)
{
    constexpr int Attempts = 5;
    for (int attempt = 1;; ++attempt)
        try
        {
            return drive::LevelPlayer(driver).Play(skill);
        }
        catch (const Error& error)
        {
            if (error.Kind() != ErrorKind::Timeout || attempt == Attempts || !screen || !screen->IsReadyForMove())
                throw;
            fmt::print(stderr, "{}; tapping again\n", error.Message());
        }
}

} // namespace

level::LevelProxy LevelNumbered(int humanNumber)
{
    level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0);
    while (level.IsValid() && level.HumanNumber() != humanNumber)
        level = level.NextLevel();
    if (!level.IsValid())
        throw Error(fmt::format("There is no level {}", humanNumber));
    return level;
}

std::vector<int> CompletedLevelsOnScreen()
{
    // The first level is played again only inside its story.
    constexpr int StoryLevelIndex = 0;
    std::vector<int> numbers;
    for (const Weak<map::LevelDot>& dot : Scene::FindComponents<map::LevelDot>())
        if (dot->IsCompleted() && dot->Level().Index() != StoryLevelIndex && !CoverOf(*dot))
            numbers.push_back(dot->Level().HumanNumber());
    std::ranges::sort(numbers);
    return numbers;
}

void ReturnToIdleMap(Driver& driver)
{
    // The map may yet bring a popup of its own, such as the next level's start view.
    constexpr int QuietFrames = 120;
    constexpr int Attempts = 20;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        driver.RunUntil([] { return IsIdleMap() || IsMapCovered(); }, Patience, "the map to take input");
        if (!IsIdleMap())
        {
            CloseTopView(driver);
            continue;
        }
        int quiet = 0;
        while (quiet < QuietFrames && IsIdleMap())
        {
            driver.RunFrames();
            ++quiet;
        }
        if (quiet == QuietFrames)
            return;
    }
    throw Error("The map does not come back:" + ViewsOnScreen());
}

bool PlayLevelFromMap(Driver& driver, int humanNumber, drive::LevelPlayer::Skill skill)
{
    // A tap that the dot does not take would leave the map as it is.
    for (const Weak<map::LevelDot>& dot : Scene::FindComponents<map::LevelDot>())
        if (dot->Level().HumanNumber() == humanNumber)
            if (const std::optional<std::string> cover = CoverOf(*dot))
                throw Error(fmt::format("The dot of level {} is under {}", humanNumber, *cover));
    drive::RunLine(driver, fmt::format("tap-level {}", humanNumber));
    OpenStartView(driver);
    StartFromStartView(driver);
    if (const int started = GameScreen()->Session()->Level().HumanNumber(); started != humanNumber)
        throw Error(fmt::format("The dot of level {} started level {}", humanNumber, started));
    return PlayOpenLevel(driver, skill);
}

bool PlayOpenLevelToItsEnd(Driver& driver, drive::LevelPlayer::Skill skill)
{
    driver.RunUntil([] { return bool(GameScreen()); }, Patience, "the level");
    const Weak<GameView> screen = GameScreen();
    PlayTutorial(driver, screen);
    PlayOn(driver, screen, skill);
    driver.RunUntil([] { return !drive::FindActive("Next").empty() || !drive::FindActive("OutOfMovesView").empty(); },
                    Patience, "the level's end");
    return drive::FindActive("OutOfMovesView").empty();
}

bool PlayOpenLevel(Driver& driver, drive::LevelPlayer::Skill skill)
{
    const bool isWon = PlayOpenLevelToItsEnd(driver, skill);
    if (isWon)
    {
        drive::RunLine(driver, "frames 120");
        drive::RunLine(driver, "tap Next");
    }
    else
        GiveUp(driver);
    ReturnToIdleMap(driver);
    return isWon;
}

} // namespace fizzmere::bench
