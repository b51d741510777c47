#pragma once

#include "board/boosters/BoosterLogic.h"

namespace fizzmere {
class Camera;
class Fiber;
} // namespace fizzmere

namespace fizzmere::level {
class GameMaskOverlay;
}

namespace fizzmere::board {

class BoosterView;
class ClickSystem;

/// Plays a list of boosters once, in order: buys, asks for a target, charges and runs each one's logic.
/// A booster that is not bought, or has no logic or no target, is skipped. The owner must call Destroy.
class BoosterRunner : public Object
{
public:
    struct Booster
    {
        player_state::InventoryItem id;
        bool isFree = false;

        /// Replaces the logic of the booster's definition.
        Ref<BoosterLogic> customBoosterLogic;
    };

    /// Any of them may be empty.
    struct Callbacks
    {
        /// With the booster view's object.
        std::function<void(const player_state::InventoryItem&, Weak<SceneObject>)> started;

        /// With whether the booster was taken from the inventory.
        std::function<void(const player_state::InventoryItem&, bool)> ended;
        std::function<void()> closeClicked;
    };

    /// Nothing happens before the first step.
    void Initialize(std::vector<Booster> boosters, Ref<LevelSession> session, Ref<LevelSimulation> simulation,
                    Weak<Camera> camera, Callbacks callbacks);

    /// False once it has ended.
    bool Step();

    /// Drops this booster and the rest of the list. Does nothing from a booster's charge to its end.
    void Cancel();
    bool CanBeCancelled() const { return canBeCancelled; }
    bool SelectionPhaseActive() const { return selectionPhaseActive; }
    void Destroy();

    Weak<SceneObject> boardRoot;

    /// When set, a target must pass it too.
    std::function<bool(Entity&)> additionalClickPredicate;

    /// Keeps the booster view's widgets hidden.
    bool disableView = false;

private:
    Routine PlayAll(std::vector<Booster> boosters);
    Routine Play(Booster booster);
    Routine Buy(player_state::InventoryItem id);
    Routine SelectTarget();
    Routine FadeOutAfterCancel();

    void ShowView();
    Ref<BoosterLogic> PrepareLogicTemplate(const Booster& booster) const;
    void PlaceLogic(const Ref<BoosterLogic>& logicTemplate);
    bool Charge(const player_state::InventoryItem& id) const;
    void CleanUp(const player_state::InventoryItem& id);

    /// The first element of the cell that may be picked, or null.
    Entity* TargetIn(const Entity& cell) const;
    std::vector<Point> ValidTargets() const;
    void HighlightTargets();
    void OnLocationClicked(Point location);

    Ref<Fiber> fiber;
    Ref<LevelSession> session;
    Ref<LevelSimulation> simulation;
    Ref<level::GameMaskOverlay> overlay;
    Ref<ClickSystem> clickSystem;
    Callbacks callbacks;
    bool canBeCancelled = true;
    bool selectionPhaseActive = false;

    // Of the booster that is playing.
    Weak<BoosterView> view;
    Weak<BoosterLogic> logic;
    Ref<Entity> selectedEntity;
    bool consumedNonFreeBoster = false;
};

} // namespace fizzmere::board
