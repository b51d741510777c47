#pragma once

#include "level/data/LevelProxy.h"
#include "tools/drive/LevelPlayer.h"

#include <vector>

namespace fizzmere::bench {

/// The level of the main map with that number.
level::LevelProxy LevelNumbered(int humanNumber);

/// Whatever is on top of the map goes, as a player would close it (an ad by its close button, a feature's popup by the
/// button that the driver's close-popups taps, another view by its button or the back key), until the map alone takes
/// input and has ended what it shows on its arrival.
void ReturnToIdleMap(drive::Driver& driver);

/// From the idle map, through its dot (which a tap must reach) and the start view, plays the level with its
/// tutorial through real taps, and comes back to the idle map. A loss gives up and comes back too. Gives whether the
/// level was won.
bool PlayLevelFromMap(drive::Driver& driver, int humanNumber,
                      drive::LevelPlayer::Skill skill = drive::LevelPlayer::Skill::Sensible);

/// The levels that the player has won and whose dots a tap reaches, on the screen and under no view such as the lives
/// bar, from the first, but for the story's.
std::vector<int> CompletedLevelsOnScreen();

/// The same for a level that has been opened.
bool PlayOpenLevel(drive::Driver& driver, drive::LevelPlayer::Skill skill = drive::LevelPlayer::Skill::Sensible);

/// Only until the level shows its result, or the offer of more moves that a loss brings.
bool PlayOpenLevelToItsEnd(drive::Driver& driver,
                           drive::LevelPlayer::Skill skill = drive::LevelPlayer::Skill::Sensible);

} // namespace fizzmere::bench
