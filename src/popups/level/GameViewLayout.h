#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace fizzmere::board {
class BoosterBar;
class LevelSession;
} // namespace fizzmere::board

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::popups {

/// Places the game screen's booster bar into a frame of the layout, and owns a pause button. The first level of the
/// main map has no pause button.
class GameViewLayout : public Component
{
public:
    void Initialize(const board::LevelSession& session, Weak<board::BoosterBar> bar, std::function<void()> onPause);

    /// Moves the booster bar into its frame, and lays it out for the frame's size.
    void Enable();
    void Disable() {}

    Weak<ui::UIElement> BoardSizeReference() const { return boardSizeReference; }

    static void Describe(TypeBuilder<GameViewLayout>& type);

private:
    void PauseButtonClicked();

    Weak<ui::UIElement> boosterBarReference;
    Weak<SceneObject> pauseButton;
    Weak<ui::UIElement> boardSizeReference;

    std::function<void()> pauseButtonClicked;
    Weak<board::BoosterBar> boosterBar;
};

} // namespace fizzmere::popups
