#pragma once

#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/systems/TapFeedbackSystems.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board_view {

class VisualShufflerAnimator;

/// A board with its whole presentation on a screen of 640 x 960, put together as the game screen does.
class StagedBoardTest : public board::BoardTest
{
protected:
    struct Hud : IBoosterState
    {
        bool IsBoosterRunning() const override { return isSelecting; }
        bool IsBoosterSelectionPhaseActive() const override { return isSelecting; }

        bool isSelecting = false;
    };

    StagedBoardTest();

    /// Loads the level, with this board unless it is empty, and shows the counters.
    void Stage(std::vector<std::string> rows = {}, std::map<std::string, board::EntityType> legend = {});

    /// Steps the board and the engine together.
    void Play(float seconds);

    /// Gives the seconds that it took.
    float PlayUntil(const std::function<bool()>& condition);
    void PlayUntilRest();

    SceneObject& ObjectAt(board::Point cell) const;

    /// Those that are playing, by their clip's name.
    static int CountSounds(std::string_view clip);
    static board::EntityType WaferOf(int color);

    template <class T>
    T& Part() const
    {
        return *screen->GetComponentInChildren<T>(Inactive::Include);
    }

    Weak<SceneObject> screen;
    Ref<Hud> hud = New<Hud>();
    bool areHintsEnabled = false;
    std::vector<std::string> spawnedEffects;
};

} // namespace fizzmere::board_view
