#pragma once

#include "core/math/Vector.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace fizzmere {
class FiberRunner;
}

namespace fizzmere::board {
class CollectGoal;
class Entity;
} // namespace fizzmere::board

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::board_view {

class CollectGoalCharacter;
class CollectGoalIcon;

/// Flies a copy of every collected piece to a character, and counts the goal down as it lands.
///
/// Pieces that are collected in quick succession form a streak, and land one after the other. This class flies them to
/// their counter; subclasses choose other targets and make the character react.
class CollectGoalAnimator : public Component
{
public:
    /// The last piece of its last goal has landed.
    Event<CollectGoalAnimator&> GoalCompleted;

    void Initialize(Weak<CollectGoalCharacter> owningCharacter);
    void AddGoal(const Ref<board::CollectGoal>& goal, Weak<CollectGoalIcon> icon);
    void Step();

    /// Pieces in the air never land.
    void Release();

    const Weak<CollectGoalCharacter>& Character() const { return character; }
    bool IsAnimatingCollectGoal() const { return !flights.empty(); }

    static void Describe(TypeBuilder<CollectGoalAnimator>& type);

protected:
    struct Flight : Object
    {
        Weak<SceneObject> Piece() const;

        Ref<board::Entity> copy;
        Ref<board::CollectGoal> goal;
        Weak<CollectGoalIcon> counter;
        Weak<SceneObject> customIcon;
        Vector3 start;

        int streak = 0;
        bool isFirst = false;

        /// How many of its streak were in the air when it left, itself included.
        int streakIndex = 0;

        // As things stood when it left.
        int amountLeft = 0;
        bool animatorGoalReached = false;
        bool goalReached = false;
    };

    // In these, `t` is the flight's progress after the curve.
    virtual void Initialized() {}
    virtual void Destroyed() {}
    virtual void DoStep() {}
    virtual void CollectStarted(const Flight&) {}
    virtual Vector3 GetTargetPosition(const Flight& flight);
    virtual Vector3 ModifyFlyPosition(Vector3 position, float t) const;
    virtual void ModifyCollectTransform(SceneObject& /*piece*/, float /*t*/) {}

    /// Asked at every step until it answers true.
    virtual bool CollectTrigger(const Flight&, float /*t*/) { return true; }
    virtual void CollectMoved(const Flight&, float /*t*/) {}

    /// With whether no other piece of its streak is still in the air.
    virtual void CollectEnded(const Flight&, bool /*isLast*/) {}

    /// In the world. It always lies in the area's lower left quarter.
    static Vector3 RandomPointOf(const ui::UIElement& area);

    /// An active copy that stands beside the character.
    Weak<SceneObject> SpawnBesideCharacter(const Weak<SceneObject>& prefab) const;

    void OnDestroyed() override { Release(); }

private:
    struct Counter
    {
        Ref<board::CollectGoal> goal;
        Weak<CollectGoalIcon> icon;
    };

    void OnGoalCollected(const Counter& counter, const board::Entity& piece);
    Ref<board::Entity> CreateCopy(const board::Entity& piece);
    int CountInStreak(int streak) const;
    Routine Fly(Ref<Flight> flight);
    void Land(const Ref<Flight>& flight);
    static void CreateCustomIcon(Flight& flight);
    static void RemoveCustomIcon(const Flight& flight);

    AnimationCurve flyCurve;
    float downwardAmount = 200;

    /// A piece that has a custom goal icon flies as that.
    bool useCollectGoalIcon = false;

    Weak<CollectGoalCharacter> character;
    std::vector<Counter> counters;
    Ref<FiberRunner> fiberRunner;
    std::vector<Ref<Flight>> flights;
    std::optional<float> lastCollectTimeStamp;
    int streakCounter = 0;
};

/// An animator whose pieces change their size on the way.
class ScalingCollectGoalAnimator : public CollectGoalAnimator
{
public:
    static void Describe(TypeBuilder<ScalingCollectGoalAnimator>& type);

protected:
    /// An override calls this too.
    void CollectStarted(const Flight& flight) override;
    void ModifyCollectTransform(SceneObject& piece, float t) override;

private:
    /// A factor on the size at the start. Without keys the size stays.
    AnimationCurve scaleCurve;
    Vector3 startScale{1};
};

} // namespace fizzmere::board_view
