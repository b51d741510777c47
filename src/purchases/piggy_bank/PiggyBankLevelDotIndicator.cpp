/*
 * Plays the marker's animation in an endless loop made of events rather than a looping track: a
 * play subscribes to its own end, the end starts a fiber that waits, and the fiber plays again.
 */
#include "purchases/piggy_bank/PiggyBankLevelDotIndicator.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeBuilder.h"
#include "engine/skeleton/AnimationTracks.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::purchases::piggy_bank {

void PiggyBankLevelDotIndicator::OnStarted()
{
    // Made before the first play, because the end handler uses the fiber without a null check.
    fiber = New<Fiber>();
    Play();
}

void PiggyBankLevelDotIndicator::OnDestroyed()
{
    // Null if the component is destroyed before it was started.
    if (fiber)
        fiber->Terminate();
}

void PiggyBankLevelDotIndicator::Play()
{
    // Returning here also ends the loop, as nothing is left to call Play again.
    if (!piggySkeletonAnimation || !piggySkeletonAnimation->IsValid() ||
        !board_view::SpineExtensions::HasAnimation(*piggySkeletonAnimation, animationName))
        return;
    const Ref<TrackEntry> entry =
        board_view::SpineExtensions::PlayAnimation(*piggySkeletonAnimation, 0, animationName, false);
    if (entry)
        entry->Ended.Subscribe(this, &PiggyBankLevelDotIndicator::OnAnimationEnded);
}

void PiggyBankLevelDotIndicator::OnAnimationEnded()
{
    // Stops a pause that is still running, so two can't overlap.
    fiber->Terminate();
    fiber->Start(PlayAfterPause());
}

Routine PiggyBankLevelDotIndicator::PlayAfterPause()
{
    co_yield FiberHelper::Wait(timeBetweenAnimations);
    // Checks the skeleton again, since it may have gone during the pause.
    Play();
}

void PiggyBankLevelDotIndicator::Describe(TypeBuilder<PiggyBankLevelDotIndicator>& type)
{
    type.Name("PiggyBankLevelDotIndicator")
        .Base<Component>()
        .Field("piggySkeletonAnimation", &PiggyBankLevelDotIndicator::piggySkeletonAnimation)
        .Field("timeBetweenAnimations", &PiggyBankLevelDotIndicator::timeBetweenAnimations)
        .Field("animationName", &PiggyBankLevelDotIndicator::animationName);
}

} // namespace fizzmere::purchases::piggy_bank
