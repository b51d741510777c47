/*
 * Lets a character react to the pieces that fly into it, in two variants that fill in the hooks of
 * the shared animator. The first prepares a pose when a streak starts, plays a hit for each
 * landing, and closes with a final reaction and perhaps an exit that holds its last pose. The
 * second plays one animation as soon as a piece has come far enough. Both aim at a marker's offset
 * from the character and play through the character, which handles the return to idle.
 */
#include "board_view/goals/CollectGoalHitCharacter.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberHelper.h"
#include "foundation/fibers/FiberRunner.h"
#include "runtime/collections/CollectionExtensions.h"

namespace fizzmere::board_view {

void CollectGoalHitCharacter::HitAnimation::PlaySound(float delay) const
{
    if (sound)
        sound->Play(delay);
}

void CollectGoalHitCharacter::Describe(TypeBuilder<CollectGoalHitCharacter>& type)
{
    type.Name("CollectGoalHitCharacter")
        .Base<ScalingCollectGoalAnimator>()
        .Field("hitPosition", &CollectGoalHitCharacter::hitPosition)
        .Field("startAnimation", &CollectGoalHitCharacter::startAnimation)
        .Field("hitAnimation", &CollectGoalHitCharacter::hitAnimation)
        .Field("lastAnimation", &CollectGoalHitCharacter::lastAnimation)
        .Field("exitAnimations", &CollectGoalHitCharacter::exitAnimations)
        .Field("delayBeforeStartAnimation", &CollectGoalHitCharacter::delayBeforeStartAnimation)
        .Field("delayBeforeExitAnimation", &CollectGoalHitCharacter::delayBeforeExitAnimation)
        .Field("hitAnimationTimeScale", &CollectGoalHitCharacter::hitAnimationTimeScale)
        .Field("lastHitAnimationTimeScale", &CollectGoalHitCharacter::lastHitAnimationTimeScale)
        .Field("useHorizontalCurve", &CollectGoalHitCharacter::useHorizontalCurve)
        .Field("horizontalCurve", &CollectGoalHitCharacter::horizontalCurve);
}

void CollectGoalHitCharacter::Initialized()
{
    delayedStarts = New<FiberRunner>();
}

void CollectGoalHitCharacter::Destroyed()
{
    // The delayed start captures this object and the runner is not stepped by the board alone, so
    // it must not outlive the animator.
    delayedStarts->Terminate();
}

void CollectGoalHitCharacter::DoStep()
{
    delayedStarts->Step();
}

void CollectGoalHitCharacter::CollectStarted(const Flight& flight)
{
    ScalingCollectGoalAnimator::CollectStarted(flight);
    // The runner does the waiting, so the pose is set at once when its time comes, instead of
    // being queued behind the current animation. Without an animation name the sound is left out
    // too.
    if (flight.isFirst && !startAnimation.animation.empty())
        delayedStarts->Run(
            FiberHelper::RunDelayed(delayBeforeStartAnimation, [this] { PlayAndHold(startAnimation, 0); }));
}

Vector3 CollectGoalHitCharacter::GetTargetPosition(const Flight&)
{
    // The marker's local position is added as it is, without the character's rotation or scale,
    // and offsets of any parents between the two do not count.
    return Character()->Owner()->Position() + hitPosition->LocalPosition();
}

Vector3 CollectGoalHitCharacter::ModifyFlyPosition(Vector3 position, float t) const
{
    // A curve that does not end at zero leaves the piece beside the target by its final value.
    if (useHorizontalCurve)
        return position + Vector3(horizontalCurve.Evaluate(t), 0, 0);
    return CollectGoalAnimator::ModifyFlyPosition(position, t);
}

void CollectGoalHitCharacter::CollectEnded(const Flight& flight, bool isLast)
{
    // Between hits there is no return to idle; only the last landing asks for it.
    if (!isLast)
        return Play(hitAnimation, hitAnimationTimeScale, false);

    if (lastAnimation.animation.empty())
        Play(hitAnimation, lastHitAnimationTimeScale, true);
    else
        Play(lastAnimation, 1, true);
    // Other animators may still have open goals for this character, hence the check of them all.
    // The exit comes after the reaction on purpose: holding it stops the idle return that the
    // reaction has just set up. With no delay it replaces the reaction, otherwise it is queued
    // behind it.
    if (flight.goalReached && Character()->AllCollectGoalsCompleted() && !exitAnimations.empty())
        PlayAndHold(runtime::CollectionExtensions::GetRandom(exitAnimations), delayBeforeExitAnimation);
}

// The sound plays even when no animation is named.
void CollectGoalHitCharacter::Play(const HitAnimation& reaction, float timeScale, bool backToIdle) const
{
    if (!reaction.animation.empty())
        Character()->PlayAnimation(reaction.animation, timeScale, backToIdle);
    reaction.PlaySound(0);
}

// Animation and sound get the same delay, so they start together. Unlike Play, this does not raise
// the character's AnimationStarted.
void CollectGoalHitCharacter::PlayAndHold(const HitAnimation& reaction, float delay) const
{
    if (!reaction.animation.empty())
        Character()->PlayClampedAnim(reaction.animation, delay);
    reaction.PlaySound(delay);
}

void CollectGoalLayerCake::Describe(TypeBuilder<CollectGoalLayerCake>& type)
{
    type.Name("CollectGoalLayerCake")
        .Base<ScalingCollectGoalAnimator>()
        .Field("hitPosition", &CollectGoalLayerCake::hitPosition)
        .Field("hitAnimation", &CollectGoalLayerCake::hitAnimation)
        .Field("normalizedStartHitTiming", &CollectGoalLayerCake::normalizedStartHitTiming);
}

Vector3 CollectGoalLayerCake::GetTargetPosition(const Flight&)
{
    return Character()->Owner()->Position() + hitPosition->LocalPosition();
}

// With a threshold of 0.8, a t of 0.79 gives false, and 0.8 plays the animation and gives true.
// Another piece that arrives meanwhile starts the animation over and puts off the return to idle.
bool CollectGoalLayerCake::CollectTrigger(const Flight&, float t)
{
    if (t < normalizedStartHitTiming)
        return false;
    Character()->PlayAnimation(hitAnimation, 1, true);
    return true;
}

} // namespace fizzmere::board_view
