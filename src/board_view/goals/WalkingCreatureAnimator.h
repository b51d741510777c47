#pragma once

#include "board_view/goals/CollectGoalAnimator.h"

namespace fizzmere::board_view {

/// The base of the animators whose pieces turn into small creatures that hop about beside the character.
class WalkingCreatureAnimator : public ScalingCollectGoalAnimator
{
public:
    static void Describe(TypeBuilder<WalkingCreatureAnimator>& type);

protected:
    /// A piece has come far enough.
    virtual void Arrive(const Flight& flight) = 0;

    /// What a creature does with its life. It starts hidden, and is destroyed when the routine ends.
    using Life = std::function<Routine(Weak<SceneObject> creature)>;
    void SpawnCreature(bool becomesLatest, Life life);
    bool IsLatest(const Weak<SceneObject>& creature) const { return creature == latestSpawned; }

    /// Waits, but no longer than until another creature becomes the latest.
    Routine WaitWhileLatest(Weak<SceneObject> creature, float seconds);
    static void Appear(SceneObject& creature, const ui::UIElement& place);

    /// `stride` stretches the hops.
    Routine Walk(Weak<SceneObject> creature, Vector3 destination, float speedMultiplier, float stride);
    Vector3 ExitPosition() const;

    // An override calls these too.
    void Initialized() override;
    void Destroyed() override;

private:
    void DoStep() override;
    Vector3 GetTargetPosition(const Flight&) override { return RandomPointOf(*targetArea); }
    bool CollectTrigger(const Flight& flight, float t) override;
    Routine Live(Weak<SceneObject> creature, Life life);

    Weak<ui::UIElement> targetArea;
    Weak<ui::UIElement> exitTarget;
    float normalizedTimeToTrigger = 0;

    /// Its first child is the part that hops.
    Weak<SceneObject> creaturePrefab;
    AnimationCurve walkCurve;
    float walkSpeed = 1;
    float jumpDistance = 1;
    float jumpHeight = 0;

    /// Stepped both by the fiber controller and with the board.
    Ref<FiberRunner> creatureLogic;
    std::vector<Weak<SceneObject>> zSortedTransforms;
    Weak<SceneObject> latestSpawned;
};

} // namespace fizzmere::board_view
