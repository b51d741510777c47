#pragma once

#include "board/rules/Point.h"
#include "board_view/systems/BlinkingSystem.h"
#include "board_view/systems/PieceFibers.h"
#include "engine/animation/AnimationCurve.h"

// Shows which piece the player picks for a booster.

namespace fizzmere::board {
class ClickSystem;
}

namespace fizzmere::board_view {

class SoundReference;

/// What the board needs to know of the in-level HUD.
class IBoosterState : public virtual Object
{
public:
    virtual bool IsBoosterRunning() const = 0;

    /// A booster waits for the player to pick a piece.
    virtual bool IsBoosterSelectionPhaseActive() const = 0;
};

/// Blinks the piece that the player picks for a booster.
class BoosterPieceSelectionSystem : public BlinkingSystem
{
public:
    Weak<IBoosterState> ui;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityRemoved(board::Entity& entity) override { fibers.Terminate(entity); }
    void Step(float) override { fibers.Step(); }
    void SystemDestroyed() override;
    void OnDestroyed() override { SystemDestroyed(); }
    void OnLocationClicked(board::Point cell);
    Ref<board::Entity> FindEntityFromLocation(board::Point cell) const;

    Weak<board::ClickSystem> clickSystem;
    PieceFibers fibers;
};

/// Rocks a tapped piece that cannot be cleared.
class PieceClickWobblerSystem : public board::EngineBehaviourSystem
{
public:
    static void Describe(TypeBuilder<PieceClickWobblerSystem>& type);

    /// Degrees where the curve is 1.
    float maxAngle = 0;
    AnimationCurve wobbleCurve;
    Weak<SoundReference> denySound;
    Weak<IBoosterState> ui;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityRemoved(board::Entity& entity) override { fibers.Terminate(entity); }
    void Step(float) override { fibers.Step(); }
    void SystemDestroyed() override;
    void OnDestroyed() override { SystemDestroyed(); }
    void OnLocationClicked(board::Point cell);

    /// A lone plain piece on the pieces' layer, which no tap can clear.
    Ref<board::Entity> FindEntityFromLocation(board::Point cell) const;
    Routine Wobble(Weak<SceneObject> piece);

    Weak<board::ClickSystem> clickSystem;
    PieceFibers fibers;
};

} // namespace fizzmere::board_view
