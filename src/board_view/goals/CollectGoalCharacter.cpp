/*
 * Runs one figure of the goal display: its counters, the animators that fly pieces to them, and
 * the animations of its skeleton. Initialize comes first, then CreateAnimators, which needs the
 * counters; Step then advances it all until Release. One fiber loops the idle animation with
 * random fidgets, the other waits for the moment to jump away. Both work on track 0 of the
 * skeleton, so methods that play something there also decide whether the idle fiber restarts,
 * stops or runs on. Once an animator reports a finished goal and none is left open, the counters
 * hide and GoalCompleted goes out.
 */
#include "board_view/goals/CollectGoalCharacter.h"

#include "board/rules/components/CollectGoal.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalAnimator.h"
#include "board_view/goals/CollectGoalIcon.h"
#include "core/types/TypeBuilder.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "runtime/collections/CollectionExtensions.h"
#include "ui/widgets/UIInstantiator.h"

#include <map>

namespace fizzmere::board_view {

using namespace board;

namespace {

/// How long before the end of an animation the jump may cut in.
constexpr float JumpLead = 0.1f;

// Bounds of the random wait before a fidget breaks the idle animation.
constexpr float ShortestIdle = 1;
constexpr float LongestIdle = 10;

} // namespace

void CollectGoalCharacter::Describe(TypeBuilder<CollectGoalCharacter>& type)
{
    type.Name("CollectGoalCharacter")
        .Base<Component>()
        .Field("isAntagonist", &CollectGoalCharacter::isAntagonist)
        .Field("iconAreaInstantiator", &CollectGoalCharacter::iconAreaInstantiator)
        .Field("spine", &CollectGoalCharacter::spine)
        .Field("idleAnimation", &CollectGoalCharacter::idleAnimation)
        .Field("reactionAnimation", &CollectGoalCharacter::reactionAnimation)
        .Field("antagonistCompletedAnimation", &CollectGoalCharacter::antagonistCompletedAnimation)
        .Field("antagonistExitedAnimation", &CollectGoalCharacter::antagonistExitedAnimation)
        .Field("idleBreakAnimations", &CollectGoalCharacter::idleBreakAnimations)
        .Field("jumpAnimation", &CollectGoalCharacter::jumpAnimation)
        .Field("shadow", &CollectGoalCharacter::shadow)
        .Field("reactionAnimationSound", &CollectGoalCharacter::reactionAnimationSound)
        .Field("jumpAwaySound", &CollectGoalCharacter::jumpAwaySound);
}

// The entry is taken by value, so the character keeps a copy of its own. The event goes out last,
// when the counters and both fibers exist, but before there are any animators.
void CollectGoalCharacter::Initialize(std::vector<Ref<CollectGoal>> ownGoals,
                                      CollectGoalCharacterDatabase::Character entry)
{
    goals = std::move(ownGoals);
    collectGoalCharacter = std::move(entry);

    // On a screen that is still hidden, the instantiator has not run yet.
    if (!iconAreaInstantiator->GetInstance())
        iconAreaInstantiator->CreateInstance();
    iconArea = iconAreaInstantiator->GetInstance<CollectGoalIconArea>();
    iconArea->Initialize(goals);

    // Empty until JumpUp. That it is set also tells Release that there is something to end.
    fiber = New<Fiber>(FiberBucket::Manual);
    idleFiber = New<Fiber>(Idle(0), FiberBucket::Manual);
    Initialized.Raise();
}

// Goals with the same template share an animator: three goals, two of them on the default, make
// two animators. The map lasts for this call only, so a second call would add a second set.
void CollectGoalCharacter::CreateAnimators()
{
    std::map<const CollectGoalAnimator*, Weak<CollectGoalAnimator>> byTemplate;
    for (const Ref<CollectGoal>& goal : goals)
    {
        const Ref<CollectGoalAnimator>& prefab = collectGoalCharacter.GetAnimator(goal->goalType);
        Weak<CollectGoalAnimator>& animator = byTemplate[prefab.Get()];
        if (!animator)
        {
            animator = animators.emplace_back(Instantiate(prefab, Owner()->Parent()));
            animator->Owner()->SetPosition(Owner()->Position());
            animator->Owner()->SetLayerRecursively(Owner()->Layer());
            animator->Initialize(this);
            animator->GoalCompleted.Subscribe(this, &CollectGoalCharacter::OnAnimatorGoalCompleted);
        }
        animator->AddGoal(goal, iconArea->GetIcon(*goal));
    }
}

void CollectGoalCharacter::RepositionAnimators()
{
    for (const Weak<CollectGoalAnimator>& animator : animators)
        animator->Owner()->SetPosition(Owner()->Position());
}

// The jump fiber runs after the idle fiber, so when both set track 0 in one step, the jump's
// choice stands.
void CollectGoalCharacter::Step()
{
    idleFiber->Step();
    fiber->Step();
    for (const Weak<CollectGoalAnimator>& animator : animators)
        animator->Step();
    iconArea->Step();
}

// Taking the fiber out first turns a second call into a no-op and lets Destroyed go out once. The
// creator relies on this: it calls Release and then destroys the object, which leads here again
// through OnDestroyed.
void CollectGoalCharacter::Release()
{
    if (!fiber)
        return;

    std::exchange(fiber, nullptr)->Terminate();
    idleFiber->Terminate();
    for (const Weak<CollectGoalAnimator>& animator : std::exchange(animators, {}))
    {
        // Animators are siblings of the character, not its children, so one may be gone before it.
        if (!animator)
            continue;
        animator->Release();
        animator->Owner()->Destroy();
    }
    Destroyed.Raise();
}

void CollectGoalCharacter::OnDestroyed()
{
    Release();
}

bool CollectGoalCharacter::AllCollectGoalsCompleted() const
{
    return std::ranges::all_of(goals, &CollectGoal::IsComplete);
}

bool CollectGoalCharacter::IsAnimatingCollectGoal() const
{
    return std::ranges::any_of(animators, &CollectGoalAnimator::IsAnimatingCollectGoal);
}

bool CollectGoalCharacter::GoalsVisible() const
{
    return iconArea->Visible();
}

void CollectGoalCharacter::SetGoalsVisible(bool value)
{
    iconArea->SetVisible(value);
}

bool CollectGoalCharacter::IsGoalFullyVisible() const
{
    return iconArea->IsFullyVisible();
}

std::vector<Weak<SceneObject>> CollectGoalCharacter::GoalPositions() const
{
    return iconArea->GoalPositions();
}

// The return to idle begins one mix time before the end, so that the two blend, and is divided by
// the time scale because a faster animation ends sooner: an end time of 1.2, a mix of 0.2 and a
// scale of 2 give (1.2 - 0.2) / 2 = 0.5. Without backToIdle the idle fiber keeps its own schedule.
void CollectGoalCharacter::PlayAnimation(const std::string& name, float timeScale, bool backToIdle)
{
    if (!spine)
        return;

    const Ref<TrackEntry> entry = spine->Tracks().Set(0, name, false);
    entry->timeScale = timeScale;
    if (backToIdle)
        PlayIdleAnimation((entry->EndTime() - DefaultMix()) / timeScale);
    AnimationStarted.Raise(name);
}

void CollectGoalCharacter::PlayClampedAnim(const std::string& name, float delay)
{
    if (!spine)
        return;

    if (delay > 0)
        spine->Tracks().Queue(0, name, false, delay);
    else
        spine->Tracks().Set(0, name, false);
    // The idle routine would otherwise replace the pose that has to stay. PlayIdleAnimation starts
    // it again.
    idleFiber->Terminate();
}

void CollectGoalCharacter::PlayIdleAnimation(float delay)
{
    idleFiber->Start(Idle(delay));
}

void CollectGoalCharacter::PlayReactionAnimation()
{
    if (reactionAnimation.empty())
        return;

    PlayAnimation(reactionAnimation, 1, true);
    if (reactionAnimationSound)
        reactionAnimationSound->Play();
}

// The exit is queued one mix time before delayBeforeExit, and idle follows when the exit ends.
// With a delay of 2, a mix of 0.2 and an exit of 1.5, the exit is queued at 1.8 and idle is due
// after 1.8 + 1.5 = 3.3. The skeleton is checked first because DefaultMix reads from it.
void CollectGoalCharacter::PlayAntagonistCompletedAnimation(float delayBeforeExit)
{
    if (antagonistCompletedAnimation.empty() || !spine)
        return;
    if (antagonistExitedAnimation.empty())
        return PlayAnimation(antagonistCompletedAnimation, 1, true);

    const float delay = delayBeforeExit - DefaultMix();
    spine->Tracks().Set(0, antagonistCompletedAnimation, false);
    PlayIdleAnimation(delay + spine->Tracks().Queue(0, antagonistExitedAnimation, false, delay)->EndTime());
}

// The whole length of the animation, not the time that is left of it.
float CollectGoalCharacter::CurrentAnimationLength() const
{
    const Ref<TrackEntry> entry = spine ? spine->Tracks().Current(0) : nullptr;
    return entry ? entry->EndTime() : 0;
}

void CollectGoalCharacter::JumpUp()
{
    fiber->Start(JumpAway());
}

void CollectGoalCharacter::DisableCharacterShadow()
{
    if (shadow)
        shadow->SetActive(false);
}

void CollectGoalCharacter::OnAnimatorGoalCompleted(CollectGoalAnimator&)
{
    if (!AllCollectGoalsCompleted())
        return;
    // Must come before the event: the creator picks its onlookers by GoalsVisible, and this
    // character is no longer to be one of them.
    iconArea->SetVisible(false);
    GoalCompleted.Raise(*this);
}

// Neither the idle animation nor an empty track counts. With an end time of 1.5 the answer turns
// false once the entry's time passes 1.4. Callers check the skeleton first.
bool CollectGoalCharacter::IsInOneShotAnimation() const
{
    const Ref<TrackEntry> entry = spine->Tracks().Current(0);
    return entry && entry->Animation().name != idleAnimation && entry->EndTime() - JumpLead >= entry->time;
}

float CollectGoalCharacter::DefaultMix() const
{
    return spine->Data()->defaultMix;
}

Routine CollectGoalCharacter::JumpAway()
{
    while (IsAnimatingCollectGoal())
        co_yield NextFrame;
    if (spine)
    {
        // At least one frame passes before the first look at the track, so an animation that is
        // set in the meantime is waited for too.
        do
            co_yield NextFrame;
        while (IsInOneShotAnimation());
    }

    PlayAnimation(idleAnimation, 1, false);
    if (jumpAnimation)
        jumpAnimation->Play();
    if (jumpAwaySound)
        jumpAwaySound->Play();
    // Set as the jump begins, not when its clip ends, and also when there is no clip.
    hasJumpedAway = true;
}

// The idle animation loops, so without fidgets the routine can end and leave it playing. A fidget
// gives way one mix time early: at an end time of 2 and a mix of 0.2, after 1.8. The track is set
// directly, so AnimationStarted is not raised for these changes.
Routine CollectGoalCharacter::Idle(float delay)
{
    if (!spine)
        co_return;

    co_yield FiberHelper::Wait(delay);
    spine->Tracks().Set(0, idleAnimation, true);
    while (!idleBreakAnimations.empty())
    {
        co_yield FiberHelper::Wait(Random::Range(ShortestIdle, LongestIdle));
        const std::string fidget = runtime::CollectionExtensions::GetRandom(idleBreakAnimations);
        co_yield FiberHelper::Wait(spine->Tracks().Set(0, fidget, false)->EndTime() - DefaultMix());
        spine->Tracks().Set(0, idleAnimation, true);
    }
}

} // namespace fizzmere::board_view
