#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::level {

class GameViewUI;

/// Keeps moves in reserve for a player on a hot streak, and spends them in place of the out-of-moves offer.
class HotStreakLifeSaverUI : public Component
{
public:
    /// `consumed` comes once the reserve has been added to the moves.
    void Initialize(Weak<GameViewUI> hud, Ref<board::LevelSession> levelSession, std::function<void()> consumed);

    /// From the first step of AnimateInLifeSaverMoves until a spend.
    int LifeSaverMoves() const { return lifeSaverMoves; }

    void ShowMovesPanel(bool shown) const;
    void UpdatedBoardLayout(bool isLandscape);

    Routine AnimateInLifeSaverMoves(int moves);

    /// The session is out of moves until it ends, and then plays on with the reserve.
    Routine AnimateConsumeLifeSaverMoves();

    static void RegisterTypes(TypeModule& module);

private:
    void SpawnMessage() const;

    Weak<GameViewUI> ui;
    Ref<board::LevelSession> session;
    std::function<void()> onConsumedLifeSaverMoves;
    int lifeSaverMoves = 0;
};

} // namespace fizzmere::level
