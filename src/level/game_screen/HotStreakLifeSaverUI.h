#pragma once

#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::liveops::hot_streak {
class HotStreakLifeSaverMovesPanel;
}

namespace fizzmere::ui {
class UIInstantiator;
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
    Weak<liveops::hot_streak::HotStreakLifeSaverMovesPanel> Panel() const;
    Weak<SceneObject> LifeSaverPoint() const;

    /// Moves the panel from `start` by `delta`, bulging sideways in the middle. `start` is read at every step.
    Routine Fly(std::function<Vector3()> start, std::function<Vector3()> delta) const;

    Weak<ui::UIInstantiator> hotStreakLifeSaverMovesPanel;
    Weak<SceneObject> hotStreakLifeSaverStartPoint;
    Weak<SceneObject> hotStreakLifeSaverCenterPoint;
    float hotStreakLifeSaverMovementTangentValue = 0;

    Weak<GameViewUI> ui;
    Ref<board::LevelSession> session;
    std::function<void()> onConsumedLifeSaverMoves;
    int lifeSaverMoves = 0;
};

} // namespace fizzmere::level
