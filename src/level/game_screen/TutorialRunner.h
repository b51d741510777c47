#pragma once

#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "level/data/Tutorial.h"

#include <functional>

namespace fizzmere {
class Camera;
class Fiber;
class SceneObject;
} // namespace fizzmere

namespace fizzmere::board {
class ClickSystem;
class Entity;
class LevelSimulation;
} // namespace fizzmere::board

namespace fizzmere::ui {
class MaskOverlayCutout;
}

namespace fizzmere::board_view {
class CollectGoalCreator;
}

namespace fizzmere::level {

class GameMaskOverlay;
class TutorialStepView;

/// Plays a level's tutorial: one TutorialStepView a step, over a darkened board that takes only the taps asked for.
class TutorialRunner : public Object
{
public:
    /// What the HUD needs to let the player press one booster button.
    struct BoosterFlowInfo
    {
        player_state::InventoryItem boosterId;
        std::function<void(Weak<SceneObject>)> buttonSetter;
        std::function<void()> buttonClicked;

        /// Optional: for when the booster can no longer be cancelled.
        std::function<void()> activated;
        std::function<bool(board::Entity&)> clickPredicate;
        TutorialStep::DismissType dismissType = {};
        int tutorialViewLayer = 0;
    };

    struct Hud
    {
        std::function<std::vector<Weak<SceneObject>>()> movesPositions;
        /// What of the HUD the message should leave in sight, in the world. Optional.
        std::function<std::vector<Rect>()> areasInSight;
        std::function<Routine(BoosterFlowInfo)> boosterButtonFlow;
        std::function<void(const player_state::InventoryItem&, TutorialStep::DismissType)> onTutorialViewClose;
    };

    TutorialRunner(Tutorial tutorial, Ref<board::LevelSimulation> simulation,
                   Weak<board_view::CollectGoalCreator> collectGoals, Weak<Camera> camera, Hud hud);

    /// False once the tutorial is over.
    bool Step();

    /// Undoes the running step. Call it in any case.
    void Destroy();

    /// After the layout has changed.
    void RefreshPositions();

    /// Null between two steps and after the last.
    const TutorialStep* CurrentStep() const { return step; }
    const GameMaskOverlay& Overlay() const { return *overlay; }

private:
    /// The steps' messages are long, and the frame that shows a step would otherwise draw their glyphs.
    void DrawMessagesAhead() const;
    Routine Logic();
    Routine DoStep();
    void ShowView();
    void CloseView();
    bool IsViewOpen() const;
    void HighlightCells();
    void HighlightGoal();
    void AddPositionalAction(std::function<void()> action);
    void ClearPositionalActions();
    /// Lights an area of the world, which the message then keeps clear of.
    Ref<ui::MaskOverlayCutout> Highlight(Vector2 worldSize, Vector3 worldPosition);
    void PlaceMessage();
    /// The achievement notices on the screen, which a message that comes while they are up keeps clear of.
    std::vector<Rect> NoticeAreas() const;
    /// As lit; in the world.
    Rect CellArea(board::Point cell) const;
    Rect BoardArea() const;
    bool IsInActiveCell(const board::Entity& entity) const;

    Routine WaitForDismissal();
    Routine TapPiece(std::function<bool(board::Entity&)> accepts, std::function<void()> eachFrame = {});
    Routine TapPowerPiece();
    Routine UseBooster(bool forced);
    Routine HighlightTransforms(std::function<std::vector<Weak<SceneObject>>()> source, float size);

    Tutorial tutorial;
    Ref<board::LevelSimulation> simulation;
    Weak<board_view::CollectGoalCreator> collectGoals;
    Hud hud;
    Ref<GameMaskOverlay> overlay;
    Ref<board::ClickSystem> clickSystem;
    Ref<Fiber> fiber;

    const TutorialStep* step = nullptr;
    Weak<TutorialStepView> view;

    /// They place the step's highlights for the current layout.
    std::vector<std::function<void()>> positionalActions;
    /// What they light outside the board, in the world.
    std::vector<Rect> shownAreas;
    Vector2 messageOffset{};
    bool isMessagePlacementStale = false;
    /// While a step shows its view and first highlights, which place the message once they are all up.
    bool isStepBeingSetUp = false;
};

} // namespace fizzmere::level
