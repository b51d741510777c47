#pragma once

#include "board/rules/Point.h"

#include <optional>

namespace fizzmere::drive {

class Driver;

/// Plays the level on the game screen through the real input path.
class LevelPlayer
{
public:
    enum class Skill
    {
        Sensible,
        /// Makes the move that does least for the goals.
        Bad,
    };

    explicit LevelPlayer(Driver& driver) : driver(driver) {}

    /// Until the board rests and takes a tap, which gives true; or until the level ends or a popup opens.
    bool WaitForBoard();
    void TapCell(board::Point cell);
    /// Until the level ends or a popup opens.
    void Play(Skill skill);

    /// The cell that a player of that skill would tap now, if a board on top takes taps.
    std::optional<board::Point> ChooseCell(Skill skill) const;

    /// A new player's first level, inside its story, from the intro to the map. It knows the sample tutorial.
    void PlayStory();
    /// Only until the first level has been played.
    void PlayStoryLevel();

private:
    Driver& driver;
};

} // namespace fizzmere::drive
