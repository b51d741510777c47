#pragma once

#include "board_view/systems/TapFeedbackSystems.h"
#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "level/game_screen/TutorialRunner.h"
#include "player_state/inventory/InventoryItem.h"

#include <functional>
#include <vector>

namespace fizzmere {
class Camera;
class Fiber;
} // namespace fizzmere

namespace fizzmere::board {
class BoosterBar;
class LevelSession;
class LevelSimulation;
} // namespace fizzmere::board

namespace fizzmere::board_view {
class CollectGoalCreator;
}

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::level {

class HudBoosters;
class Level;
class ScoreBar;

/// The HUD of the game screen, in a portrait and a landscape layout. It also decides which of a level's interludes
/// runs: the tutorial, then the flow's own routine, then the pre-game boosters, and last the objective popup.
class GameViewUI : public Component, public board_view::IBoosterState
{
public:
    struct LayoutAreas
    {
        Weak<ui::UIElement> boosterArea;
        Weak<ui::UIElement> boardArea;
        Weak<ui::UIElement> collectGoalArea;
        /// What only this layout shows.
        std::vector<Weak<SceneObject>> visibleObjects;
        Weak<ScoreBar> scoreBar;

        void SetActive(bool active) const;
    };

    /// With whether the layout is the landscape one, and its areas for the board and the goal characters.
    Event<bool, const Weak<ui::UIElement>&, const Weak<ui::UIElement>&> BoardLayoutChanged;
    Event<> PauseClicked;
    /// Optional. Set it before Initialize.
    std::function<Routine()> onGameViewUIReady;

    void Initialize(Ref<board::LevelSession> levelSession, Ref<board::LevelSimulation> levelSimulation,
                    Weak<Camera> camera, Weak<board_view::CollectGoalCreator> goalCreator, Weak<SceneObject> boardRoot,
                    bool portraitOnly);
    /// The HUD's destroy: drops the runners and fibers of the level and lets go of both score bars. Named apart from
    /// the component's own Destroy, which removes it.
    void Release();
    void Step(bool runTutorialAndBoosters);

    /// The booster buttons work only while the HUD is bound.
    void Bind();
    void Unbind();

    void StartLevel(const Level& level);
    /// The popup waits for every other interlude.
    void StartObjectiveLogic();
    /// Reads the template of the goals popup that the level will show, so that the frame that shows it need not.
    void PrepareObjectiveAhead() const;

    /// As if its button were pressed, but for free.
    void StartBooster(const player_state::InventoryItem& id) { OnBoosterActivated(id, true); }
    void StartFreebieBooster();

    /// Null while no tutorial runs.
    const Ref<TutorialRunner>& RunningTutorial() const { return tutorialRunner; }
    bool IsTutorialRunning() const { return static_cast<bool>(tutorialRunner); }
    bool IsBoosterRunning() const override;
    bool IsBoosterSelectionPhaseActive() const override;
    /// No interlude runs or waits.
    bool IsIdle() const;

    const Weak<ScoreBar>& CurrentScoreBar() const { return CurrentLayout().scoreBar; }
    Vector3 MovesLocation() const;
    /// Where the current layout's score and moves, pause button, boosters and goals stand once the HUD is in, in the
    /// world: what a message over the game should leave in sight.
    std::vector<Rect> AreasInSight() const;
    void UpdateUI();
    void StartDepleteMovesAnimation(float duration);

    Routine AnimateIn(AnimationCurve curve);
    /// Ends with the HUD hidden, as the next two do with `disableMenu`.
    Routine AnimateOut(AnimationCurve curve);
    Routine AnimateTopOut(AnimationCurve curve, bool disableMenu);
    Routine AnimateBottomOut(AnimationCurve curve, bool disableMenu);
    /// Where AnimateIn ends.
    void ShowAtOnce();

    static void Describe(TypeBuilder<GameViewUI>& type);

private:
    void OnDestroyed() override { Release(); }
    void PauseButtonClicked() { PauseClicked.Raise(); }

    bool IsLandscape() const;
    const LayoutAreas& CurrentLayout() const { return IsLandscape() ? landscape : portrait; }
    void OnScreenChanged();
    void OnBoosterActivated(const player_state::InventoryItem& id, bool isFree);

    void DropTutorial();

    Routine ObjectiveLogic();

    Weak<ui::UIElement> topPivot;
    Weak<ui::UIElement> leftPivot;
    Weak<ui::UIElement> bottomPivot;
    // Where the three groups rest.
    Weak<ui::UIElement> topPivotTarget;
    Weak<ui::UIElement> leftPivotTarget;
    Weak<ui::UIElement> bottomPivotTarget;
    LayoutAreas portrait;
    LayoutAreas landscape;
    Weak<board::BoosterBar> boosterBar;

    Ref<board::LevelSession> session;
    Ref<board::LevelSimulation> simulation;
    Weak<Camera> viewCamera;
    Weak<board_view::CollectGoalCreator> goals;
    Ref<HudBoosters> boosters;
    bool disableLandscapeMode = false;

    // Each exists only while it runs or waits.
    Ref<TutorialRunner> tutorialRunner;
    Ref<Fiber> preBoosterFiber;
    Ref<Fiber> objectiveFiber;
};

} // namespace fizzmere::level
