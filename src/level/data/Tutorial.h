#pragma once

#include "board/rules/Point.h"
#include "player_state/inventory/InventoryItem.h"

#include <string>
#include <vector>

// The tutorials that characters give at the start of a level, step by step.

namespace fizzmere::level {

struct TutorialStep
{
    enum class DismissType
    {
        TapToContinue,
        TapCluster,
        TapPowerPiece,

        /// A tap anywhere else skips the step.
        UseBooster,
        UseBoosterForced,
        HighlightGoals,
        HighlightMoves,
    };

    /// The cells that are lit. For TapCluster and UseBoosterForced, the only ones that take a tap.
    std::vector<board::Point> activeCells;

    /// A text key.
    std::string message = "<Tutorial Message>";
    DismissType dismissType = DismissType::TapToContinue;
    bool showFinger = false;
    board::Point fingerLocation;
    bool highlightMoves = false;

    /// Counted from 1 at the left; 0 for none.
    int highlightGoal = 0;
    player_state::InventoryItem boosterId;

    /// In seconds; 0 or less means half a second.
    float delayAfterDismiss = 0;

    /// The height of the speech bubble, from 0 to 1.
    float customMessagePosition = 0.9f;
};

/// What a character explains at the start of a level.
struct Tutorial
{
    /// Each name is also the text key of the character's name tag.
    enum class Character
    {
        Biscuit,
        Dorrin,
        Toffee,
        Ginger,
        Pumble,
    };

    Character character = Character::Biscuit;
    std::vector<TutorialStep> steps;

    bool IsValid() const { return !steps.empty(); }
};

} // namespace fizzmere::level
