#pragma once

#include "board/boosters/BoosterRunner.h"
#include "level/game_screen/TutorialRunner.h"

namespace fizzmere::board {
class BoosterBar;
}

namespace fizzmere::level {

/// The HUD's share in boosters: starts them from the bar, the tutorial, the start popup and the freebie, one runner
/// at a time, and keeps the session's counts. The HUD decides when each may happen.
class HudBoosters : public Object
{
public:
    HudBoosters(Weak<board::BoosterBar> bar, Ref<board::LevelSession> session, Ref<board::LevelSimulation> simulation,
                Weak<Camera> camera, Weak<SceneObject> boardRoot);

    void Step();

    /// Ends the running booster at once.
    void Stop();

    bool IsRunning() const { return static_cast<bool>(runner); }
    bool IsSelectingTarget() const { return runner && runner->SelectionPhaseActive(); }

    /// While a booster runs, this cancels it instead.
    void Activate(const player_state::InventoryItem& id, bool isFree);

    /// Takes the session's starting boosters, if it has any.
    void StartPregameBoosters();
    void StartFreebieBooster();

    /// Waits for the player to press the booster's button, and gives that use for free.
    Routine TutorialBoosterFlow(TutorialRunner::BoosterFlowInfo info);
    bool IsInTutorialFlow() const { return inTutorialBoosterFlow; }

    /// A booster step that closes gives the button back to the bar's layer.
    void OnTutorialViewClose(const player_state::InventoryItem& id, TutorialStep::DismissType type) const;

private:
    void Start(std::vector<board::BoosterRunner::Booster> boosters, bool sendButtonToFront = true);
    void OnBoosterEnded(const player_state::InventoryItem& id, bool wasConsumed, bool buttonWasInFront) const;
    void MoveButtonToLayer(const player_state::InventoryItem& id, int layer) const;
    Routine WaitForButton(TutorialRunner::BoosterFlowInfo info);

    Weak<board::BoosterBar> bar;
    Ref<board::LevelSession> session;
    Ref<board::LevelSimulation> simulation;
    Weak<Camera> camera;
    Weak<SceneObject> boardRoot;
    Ref<board::BoosterRunner> runner;
    bool inTutorialBoosterFlow = false;
};

} // namespace fizzmere::level
