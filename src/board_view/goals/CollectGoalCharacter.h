#pragma once

#include "board_view/goals/CollectGoalCharacterDatabase.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class ClipPlayer;
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board {
class CollectGoal;
}

namespace fizzmere::ui {
class UIInstantiator;
}

namespace fizzmere::board_view {

class CollectGoalIconArea;
class SoundReference;

/// A figure above the board that holds the counters of some goals, and receives their pieces.
/// Its routines advance only when the creator steps it. Without a skeleton it plays no animations.
class CollectGoalCharacter : public Component
{
public:
    /// The last piece of its last goal has landed.
    Event<CollectGoalCharacter&> GoalCompleted;

    /// With the flying copy of a piece, as it lands.
    Event<board::Entity&, board::CollectGoal&> GoalCollected;
    void InvokeCollectGoalCollected(board::Entity& piece, board::CollectGoal& goal)
    {
        GoalCollected.Raise(piece, goal);
    }
    Event<const std::string&> AnimationStarted;
    Event<> Initialized;
    Event<> Destroyed;

    void Initialize(std::vector<Ref<board::CollectGoal>> ownGoals, CollectGoalCharacterDatabase::Character entry);

    /// One for each template that its goals name. They stand beside the character, not below it.
    void CreateAnimators();
    void RepositionAnimators();
    void Step();

    /// Ends all that it does and removes its animators. The caller destroys its object.
    void Release();

    const std::vector<Ref<board::CollectGoal>>& Goals() const { return goals; }
    int Order() const { return collectGoalCharacter.order; }
    bool IsAntagonist() const { return isAntagonist; }
    const Weak<SkeletonPlayer>& Spine() const { return spine; }
    bool AllCollectGoalsCompleted() const;
    bool IsAnimatingCollectGoal() const;

    template <class T>
    void IterateAnimators(const std::function<void(T&)>& visit) const
    {
        for (const Weak<CollectGoalAnimator>& animator : animators)
        {
            if (const Weak<T> match = As<T>(animator))
                visit(*match);
        }
    }

    /// The counters start hidden.
    bool GoalsVisible() const;
    void SetGoalsVisible(bool value);
    bool IsGoalFullyVisible() const;
    std::vector<Weak<SceneObject>> GoalPositions() const;

    void PlayAnimation(const std::string& name, float timeScale, bool backToIdle);

    /// The last pose stays.
    void PlayClampedAnim(const std::string& name, float delay);
    void PlayIdleAnimation(float delay);
    void PlayReactionAnimation();
    void PlayAntagonistCompletedAnimation(float delayBeforeExit);

    /// 0 when nothing plays.
    float CurrentAnimationLength() const;

    /// Leaves as soon as its pieces have landed and it has finished what it is doing.
    void JumpUp();
    bool HasJumpedAway() const { return hasJumpedAway; }

    void DisableJumpAnimation() { jumpAnimation = nullptr; }
    void DisableCharacterShadow();

    static void Describe(TypeBuilder<CollectGoalCharacter>& type);

private:
    void OnDestroyed() override;
    void OnAnimatorGoalCompleted(CollectGoalAnimator& animator);
    bool IsInOneShotAnimation() const;
    float DefaultMix() const;
    Routine JumpAway();
    Routine Idle(float delay);

    bool isAntagonist = false;
    Weak<ui::UIInstantiator> iconAreaInstantiator;
    Weak<SkeletonPlayer> spine;
    std::string idleAnimation;

    // All of these may be left out.
    std::string reactionAnimation;
    std::string antagonistCompletedAnimation;
    std::string antagonistExitedAnimation;
    std::vector<std::string> idleBreakAnimations;
    Weak<ClipPlayer> jumpAnimation;
    Weak<SceneObject> shadow;
    Weak<SoundReference> reactionAnimationSound;
    Weak<SoundReference> jumpAwaySound;

    CollectGoalCharacterDatabase::Character collectGoalCharacter;
    std::vector<Ref<board::CollectGoal>> goals;
    Weak<CollectGoalIconArea> iconArea;
    std::vector<Weak<CollectGoalAnimator>> animators;
    Ref<Fiber> fiber;
    Ref<Fiber> idleFiber;
    bool hasJumpedAway = false;
};

} // namespace fizzmere::board_view
