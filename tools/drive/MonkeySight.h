#pragma once

// What the restless player reads off the screen: the buttons that a tap there would press and reach and what they say,
// the view on top, the events' rewards that wait, and the board and the tutorial's finger.

#include "core/math/Vector.h"
#include "core/object/Ref.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::level {
class GameView;
}

namespace fizzmere::ui {
class UIButton;
}

namespace fizzmere::drive {

class Driver;

namespace MonkeySight {

/// The button that a tap there would press, if any.
Weak<ui::UIButton> ButtonAt(Vector2 point);

/// The button that a tap there would press says one of the texts.
bool Says(Vector2 point, std::initializer_list<std::string_view> texts);

/// The age check is on the screen, whose close, by a tap or the back key, declines the terms and so quits the game.
bool AsksForConsent();

/// The button that a tap there would press says "Quit", or it declines the terms: what a restless player never
/// confirms.
bool QuitsTheGame(Vector2 point);

/// The button there takes progress from elsewhere in place of this device's, and the game then closes so that it
/// starts again with it: another account's ("Load account") or a backup that support sent ("Restore").
bool ClosesTheGameForProgress(Vector2 point);

bool IsOnScreen(Vector2 point);

/// A tap there reaches the button when it hits the button, or what holds it: a scrolling list, say, passes its taps on
/// to the entry under them.
bool TapReaches(Vector2 point, const Weak<ui::UIButton>& button);

/// Where a tap would press this button: inside the screen, and not under anything else that takes taps.
std::optional<Vector2> ReachablePointOf(const Weak<ui::UIButton>& button);

/// Those that a tap would press, each with the point to tap.
std::vector<std::pair<Weak<ui::UIButton>, Vector2>> ReachableButtons();

bool AnyButtonReachable();

bool IsOutOfLives();

/// Where support offers to write back, or asks the name of who writes, the point to tap.
std::optional<Vector2> WhereToWriteToSupport();

/// The main map, or its buttons, is the view on top: no event's own map, and no popup.
bool IsOnTheMainMap();

/// The main map is on top with nothing going on: it has arrived, and shows no popup and none is on its way.
bool IsTheMainMapAtRest();

/// The view on top is the own map of an event: the tournament's, the treasure hunt's or the Wafer Heist's.
bool IsOnAnEventsMap();

/// An event goes on whose every level the player has won, so that its reward waits on the event's own map: the Wafer
/// Heist's or the treasure hunt's chest.
bool HeistRewardWaits();

bool HuntChestWaits();

bool IsARewardWaiting();

/// The side buttons on the main map of the events whose reward waits.
std::vector<Weak<ui::UIButton>> ButtonsToAWaitingReward();

Weak<level::GameView> GameScreen();

/// The board on top takes taps, and a tap on the cell that a player would choose reaches it, not something that lies
/// over it.
bool BoardTakesATap(Driver& driver);

/// The cell under a tutorial's finger, or the booster button under its arrow.
std::optional<Vector2> WhereATutorialPoints();

/// The level on top goes on, but its board takes no tap yet.
bool IsBoardBusy();

/// The names from the screen's root down to the object, which tell one button of a view from another.
std::string PathOf(const SceneObject& object);

} // namespace MonkeySight

} // namespace fizzmere::drive
