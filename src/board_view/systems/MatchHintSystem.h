#pragma once

#include "board_view/systems/BlinkingSystem.h"

#include <functional>

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board {
class LevelSimulation;
}

namespace fizzmere::board_view {

/// While the board rests, blinks a group that can be tapped every so often.
class MatchHintSystem : public BlinkingSystem
{
public:
    void SetSimulation(const Ref<board::LevelSimulation>& simulation);

    static void Describe(TypeBuilder<MatchHintSystem>& type);

    /// The range of the pause before each hint.
    float delayMin = 0;
    float delayMax = 0;

    /// While it answers false, the hint stands still wherever it is.
    std::function<bool()> enabledFunction;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void Step(float dt) override;
    void WorldCleared() override { FollowBoard(); }
    void SystemDestroyed() override;
    void OnDestroyed() override { SystemDestroyed(); }

    void FollowBoard();
    Routine ShowHints();
    board::EntityList ChooseGroup() const;

    Weak<board::LevelSimulation> levelSimulation;
    Ref<Fiber> animFiber;
};

} // namespace fizzmere::board_view
