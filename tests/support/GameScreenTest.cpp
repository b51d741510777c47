/*
 * Boots the game with a small made-up level and offers helpers to show it, reach its first move
 * and see what happened. BootWith must come first, because it installs the level and subscribes to
 * the board's events and effects. ShowScreen then opens the view with `parameters`, and
 * WaitForFirstMove gets past the popup. The counts cover everything since the end of BootWith.
 */
#include "tests/support/GameScreenTest.h"

#include "board_view/effects/EffectPool.h"
#include "core/Error.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/ViewTest.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fizzmere::level {

using ui::UIViewManager;

void GameScreenTest::BootWith(const LevelDesign& design)
{
    // Doubled braces are literal ones for fmt; the three single pairs take the moves, the extra
    // members and the goal, in that order. `extra` stands before "layout", hence its closing
    // comma. The goal asks for color 3 while only colors 0 and 1 spawn, so no more than the three
    // wafers of the top row can ever count.
    constexpr std::string_view levelText = R"({{
      "class": "Fizzmere.Level", "Moves": {}, "Seed": 7, {}
      "layout": {{"rows": ["y y y", "r g b", "r g b"]}},
      "collectGoals": [[["Wafer", {{"Colorable": {{"Color": 3}}}}], {}]],
      "defaultSpawnTypes": [[["Wafer", {{"Colorable": {{"Color": 0}}}}], 1], [["Wafer", {{"Colorable": {{"Color": 1}}}}], 1]]
    }})";
    // Must precede BootGame, so that the boot already finds this text under the asset's name.
    Resources::Override(design.asset + ".asset", fmt::format(levelText, design.moves, design.extra, design.goal));
    Screen::Resize(640, 960);
    BootGame();

    board::GameEventManager::Instance()->OnGameEvent.Subscribe(
        [this](const board::GameEvent& event) { events.push_back(event.type); });
    board_view::EffectPool::Instance()->EffectSpawned.Subscribe(
        [this](std::string_view name, auto) { effects.emplace_back(name); });
}

LevelProxy GameScreenTest::MainLevel(int index)
{
    return MainProgressionManager::Instance()->GetDatabase()->GetLevel(index);
}

void GameScreenTest::ShowScreen(int levelIndex)
{
    // A session that the test put into `parameters` beforehand is used as it is, and levelIndex is
    // then ignored.
    if (!parameters->session)
        parameters->session = New<board::LevelSession>(MainLevel(levelIndex));
    UIViewManager::Instance()->SwitchView(TypeOf<GameView>(), {parameters});
    // Subscribed before any frame is stepped, so no end of play can be missed.
    Screen()->PlayEnded.Subscribe([this] { ++playEndedCount; });
}

void GameScreenTest::WaitForFirstMove()
{
    // Without a popup the board becomes ready by itself. Otherwise the objective popup is
    // dismissed and the board awaited again.
    if (player.WaitForBoard())
        return;
    WaitForView("LevelObjectiveView");
    Tap("LevelObjectiveView/Dismiss");
    ASSERT_TRUE(player.WaitForBoard());
}

Weak<GameView> GameScreenTest::Screen()
{
    return UIViewManager::Instance()->FindView<GameView>();
}

int GameScreenTest::Lives()
{
    return player_state::InventoryManager::Instance()->Lives();
}

void GameScreenTest::WaitForView(std::string_view name)
{
    const Weak<UIViewManager>& views = UIViewManager::Instance();
    const auto isOnTop = [&] {
        const Weak<ui::UIView> top = views->GetTopLayerView();
        // Being on top is not enough: a tap during an animation or with input disabled could be
        // lost.
        return top && top->Name() == name && !views->AnyViewsAnimating() && !ui::UICamera::InputDisabled();
    };
    // Throws after StepUntil's default of 30 simulated seconds, which ends the test here and names
    // the views that were open.
    if (!StepUntil(isOnTop))
        throw Error(fmt::format("Waited for {}, but the views are {}", name, views->GetViewNameStack()));
}

int GameScreenTest::CountEvents(board::GameEventType type) const
{
    return static_cast<int>(std::ranges::count(events, static_cast<int>(type)));
}

int GameScreenTest::CountEffects(std::string_view name) const
{
    return static_cast<int>(std::ranges::count(effects, name));
}

} // namespace fizzmere::level
