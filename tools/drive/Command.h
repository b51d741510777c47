#pragma once

#include "core/math/Vector.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace fizzmere::drive {

class Driver;

/// The words after a command's name.
struct Arguments
{
    std::vector<std::string> words;

    const std::string& Text(int index) const;
    double Number(int index) const;
    double Number(int index, double fallback) const;
    Vector2 Point(int index) const { return Vector2(Number(index), Number(index + 1)); }
};

struct Command
{
    /// The name, then a word for each argument: "wait NAME [SECONDS]". A word in small letters stands for itself, and
    /// "on|off" for either. A last word that ends in "..." takes every word that is left.
    std::string_view usage;
    void (*run)(Driver& driver, const Arguments& arguments);
};

/// Clocks, input and looking at the scene.
std::span<const Command> EngineCommands();

/// Those that know the views and the game.
std::span<const Command> GameCommands();

/// Playing a level, and what comes of it.
std::span<const Command> LevelCommands();

/// Checks of the player's state, each of which fails the script when it does not hold, and taps on the map.
std::span<const Command> ScenarioCommands();

/// The stand-in store's answers and book, which a purchase meets.
std::span<const Command> StoreCommands();

/// The stand-in ad network's fill and its player, and the ad that covers the game.
std::span<const Command> AdCommands();

/// The live features: what runs, and closing their popups.
std::span<const Command> FeatureCommands();

/// Closes the popups that the main map shows as it arrives, as they come, until the last has gone; it leaves alone a
/// view that is no feature's popup.
void CloseMapPopups(Driver& driver);

/// Closes the first open feature popup by its close button, as a player would, and waits until it has closed and led
/// on; false when none is open.
bool CloseFeaturePopup(Driver& driver);

/// The classic tournament as the player stands in it.
std::span<const Command> TournamentCommands();

/// The races that group the player with others: their ranks.
std::span<const Command> RaceCommands();
/// The events with a map of their own, or presents on the main map.
std::span<const Command> MapEventCommands();

/// The highscores on the screen.
std::span<const Command> LeaderboardCommands();

/// The developer console's commands, a crash on purpose, and whether the last run crashed.
std::span<const Command> CrashCommands();

/// Runs frames at a real screen's pace until the condition holds, for a backend in another process; throws after 30 s.
void WaitForBackend(Driver& driver, const std::function<bool()>& condition, std::string_view awaited);

/// The phone's notifications and pushes, as the player taps them.
std::span<const Command> NotificationCommands();
/// Links tapped outside the game.
std::span<const Command> LinkCommands();

/// The account chooser of the sign-in, and who is signed in.
std::span<const Command> SignInCommands();

/// The support conversation: typing a reply, the picture the phone's picker hands over, and the unread count.
std::span<const Command> SupportCommands();

/// Runs one line of a script. A "#" starts a comment.
void RunLine(Driver& driver, std::string_view line);

/// The usage of every command, a line each.
std::string ListCommands();

} // namespace fizzmere::drive
