#pragma once

#include "board/rules/Point.h"
#include "core/math/Vector.h"
#include "player_state/inventory/InventoryItem.h"

#include <optional>

namespace fizzmere::level {
class GameView;
}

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

    /// Until the board rests and takes a tap, which gives true; or until the level ends, a popup opens or a step of
    /// the tutorial waits.
    bool WaitForBoard();
    void TapCell(board::Point cell);
    /// Where a tap on the cell of the level on the screen falls.
    Vector2 ScreenPointOfCell(board::Point cell) const;
    /// On the level's booster bar.
    void TapBooster(const player_state::InventoryItem& booster);
    /// Does what the waiting step of the level's tutorial asks, if one waits; gives whether it did.
    bool FollowTutorial();
    /// Until the level ends, a popup opens or it has made that many moves of its own. It follows the tutorial as it
    /// goes.
    void Play(Skill skill, int moves = -1);

    /// The cell that a player of that skill would tap now, if a board on top takes taps.
    std::optional<board::Point> ChooseCell(Skill skill) const;

    /// A new player's first level, inside its story, from the intro to the map. It knows the sample tutorial.
    void PlayStory();
    /// Only until the first level has been played.
    void PlayStoryLevel();

private:
    /// Within a second.
    bool TapUsesMove(const level::GameView& screen, board::Point cell);

    Driver& driver;
};

} // namespace fizzmere::drive
