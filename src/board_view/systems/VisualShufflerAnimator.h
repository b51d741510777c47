#pragma once

#include "board/ecs/Entity.h"
#include "board/rules/Point.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board {
class LevelSimulation;
class ShuffleSystem;
} // namespace fizzmere::board

namespace fizzmere::board_view {

class CollectGoalCreator;

/// Flies the pieces of a shuffle from their old cells to their new ones, once the collected pieces have landed.
class VisualShufflerAnimator : public Component
{
public:
    void Initialize(Weak<board::LevelSimulation> simulation, Weak<CollectGoalCreator> goals);

    /// Call after the simulation's step, whose placing of the pieces it overrides.
    void Step();
    void Release();

    static void Describe(TypeBuilder<VisualShufflerAnimator>& type);

    float flyDuration = 0;
    AnimationCurve flyCurve;

private:
    struct TravelInfo
    {
        Ref<board::Entity> entity;
        board::Point source;
    };

    void OnDestroyed() override { Release(); }
    void OnShuffleStarted(const board::EntityList& pieces);
    void OnShuffleComplete(const board::EntityList& pieces);
    Routine FlyAll();
    void Place(float progress) const;

    Weak<board::LevelSimulation> levelSimulation;
    Weak<board::ShuffleSystem> shuffleSystem;
    Weak<CollectGoalCreator> collectGoalCreator;
    std::vector<TravelInfo> travelInfos;
    Ref<Fiber> fiber;
};

} // namespace fizzmere::board_view
