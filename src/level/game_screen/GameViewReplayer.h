#pragma once

#include "board/rules/Point.h"
#include "board/session/LevelSessionClicks.h"
#include "core/math/Vector.h"
#include "core/routine/Routine.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::board_view {
class CameraSystem;
}

namespace fizzmere::level {

class GameView;

/// Plays a recorded attempt back on a game screen: the same seed and the same clicks give the same game. A finger
/// shows each tap.
class GameViewReplayer : public Object
{
public:
    GameViewReplayer();

    /// Ends a replay that still runs, and starts this one at once.
    void Start(Weak<GameView> screen, int levelSeed, board::LevelSessionClicks record);
    bool IsPlaying() const;

    Vector3 MousePositionFromBoardPosition(board::Point cell) const;

    /// Whether each click of the session so far is where the record has it.
    static bool ValidateClicks(const board::LevelSession& session, const board::LevelSessionClicks& record);

private:
    Routine Play(Weak<GameView> screen, int levelSeed, board::LevelSessionClicks record);

    Ref<Fiber> logicFiber;
    Weak<board_view::CameraSystem> camera;
};

} // namespace fizzmere::level
