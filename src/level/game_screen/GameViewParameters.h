#pragma once

#include "core/object/Object.h"
#include "core/routine/Routine.h"
#include "level/flows/PostLevelAction.h"

#include <functional>

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::level {

/// The one show parameter of the game screen. Whoever shows the screen keeps it, to read the player's choice.
struct GameViewParameters : Object
{
    Ref<board::LevelSession> session;
    bool showLevelResult = false;
    /// The result's buttons overwrite it.
    PostLevelAction postLevelAction = PostLevelAction::Exit;
    /// The screen shows only the board and the characters, and its owner steps it.
    bool slaveMode = false;
    /// A win does not turn the spare moves into rockets.
    bool disableAftermath = false;
    bool disableLandscapeMode = false;
    /// Optional. The HUD runs what it makes after the tutorial, and before the pre-game boosters.
    std::function<Routine()> onGameViewUIReady;
};

} // namespace fizzmere::level
