/*
 * Blows a bubble for each piece that lands, and lets the character's animation stir the bubbles in
 * the air. The first flight of a streak starts that animation and its sound, and an event in the
 * animation sets a shared turbulence that fades a little each step. Every bubble runs as a routine
 * of its own, follows that turbulence while it grows, and then gives way to a burst of particles.
 */
#include "board_view/goals/CollectGoalBubbles.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/effects/EffectSteps.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/audio/SoundSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/fibers/FiberRunner.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

void CollectGoalBubbles::Describe(TypeBuilder<CollectGoalBubbles>& type)
{
    // The registered name BubblePlayAnimation starts with a capital, unlike its member, so the two
    // cannot be derived from each other.
    type.Name("CollectGoalBubbles")
        .Base<ScalingCollectGoalAnimator>()
        .Field("bubbleTargetArea", &CollectGoalBubbles::bubbleTargetArea)
        .Field("bubblePrefab", &CollectGoalBubbles::bubblePrefab)
        .Field("BubblePlayAnimation", &CollectGoalBubbles::bubblePlayAnimation)
        .Field("normalizedTimeToTriggerBubbleAnim", &CollectGoalBubbles::normalizedTimeToTriggerBubbleAnim)
        .Field("bubbleScaleCurve", &CollectGoalBubbles::bubbleScaleCurve)
        .Field("spawnOffset", &CollectGoalBubbles::spawnOffset)
        .Field("bubbleBurstParticleEffect", &CollectGoalBubbles::bubbleBurstParticleEffect)
        .Field("turbulenceDiminishFactor", &CollectGoalBubbles::turbulenceDiminishFactor)
        .Field("bubbleTurbulenceRadius", &CollectGoalBubbles::bubbleTurbulenceRadius)
        .Field("bubbleRotationSpeed", &CollectGoalBubbles::bubbleRotationSpeed)
        .Field("bubbleturbulenceDiminishFactor", &CollectGoalBubbles::bubbleturbulenceDiminishFactor)
        .Field("sound", &CollectGoalBubbles::sound);
}

void CollectGoalBubbles::Initialized()
{
    // A runner apart from the one for the flights, since a bubble begins only as its flight ends.
    bubbleLogic = New<FiberRunner>();
    // Both objects serve as templates and must not show themselves. SpawnBesideCharacter switches
    // on the copies.
    bubblePrefab->SetActive(false);
    bubbleBurstParticleEffect->Owner()->SetActive(false);
}

void CollectGoalBubbles::Destroyed()
{
    bubbleLogic->Terminate();
}

void CollectGoalBubbles::DoStep()
{
    // Takes away a share of what is left: with a factor of 2 and a frame of 0.1 seconds, 1 becomes
    // 0.8 and then 0.64.
    turbulence = Lerp(turbulence, 0, turbulenceDiminishFactor * Time::DeltaTime());
    bubbleLogic->Step();
}

bool CollectGoalBubbles::CollectTrigger(const Flight& flight, float t)
{
    if (t < normalizedTimeToTriggerBubbleAnim)
        return false;
    // Later pieces of a streak answer true without doing anything, so a streak has one swipe and
    // is not asked again.
    if (!flight.isFirst)
        return true;

    // Only the swipe that is playing now stirs the bubbles.
    const Weak<SkeletonPlayer>& spine = Character()->Spine();
    // Has to happen before PlayAnimation, while track 0 still holds the earlier entry.
    if (const Ref<TrackEntry> previous = spine ? spine->Tracks().Current(0) : nullptr)
        previous->EventPassed.UnsubscribeAll(this);
    Character()->PlayAnimation(bubblePlayAnimation, 1, true);
    if (spine)
        spine->Tracks().Current(0)->EventPassed.Subscribe(this, &CollectGoalBubbles::OnEvent);
    // A sound that is still playing is left to finish, so streaks in close succession do not stack
    // it.
    if (!playingSound || !playingSound->IsPlaying())
        sound->Play(0, [this](Weak<SoundSource> source) { playingSound = std::move(source); });
    return true;
}

void CollectGoalBubbles::CollectEnded(const Flight& flight, bool)
{
    bubbleLogic->Run(Bubble(flight.Piece()->Position() + spawnOffset));
}

void CollectGoalBubbles::OnEvent(const std::string& name)
{
    // Set and not added, so repeated events never push it above 1.
    if (name == "AffectBubble")
        turbulence = 1;
}

Routine CollectGoalBubbles::Bubble(Vector3 center)
{
    const Weak<SceneObject> bubble = SpawnBesideCharacter(bubblePrefab);
    const Weak<SceneObject> burst = SpawnBesideCharacter(bubbleBurstParticleEffect->Owner());
    // Made in advance but kept off until the bubble pops.
    burst->SetActive(false);
    co_yield Fiber::OnExit{[bubble, burst] {
        for (const Weak<SceneObject>& object : {bubble, burst})
        {
            if (object)
                object->Destroy();
        }
    }};

    bubble->SetPosition(center);
    // Stepped by the loop below, so that growth and swirl advance in the same frame. The bubble
    // lasts as long as its scale curve.
    const auto growth = New<Fiber>(EffectSteps::PopIn(bubble, bubbleScaleCurve), FiberBucket::Manual);
    float swirl = 0;
    // A random start keeps bubbles that appear together from circling in step.
    float angle = Random::Value() * 2 * pi;
    while (growth->Step())
    {
        // Trails the shared turbulence from zero, so a new bubble starts at its center and is
        // drawn into the motion gradually.
        swirl = Lerp(swirl, turbulence, bubbleturbulenceDiminishFactor * Time::DeltaTime());
        angle += bubbleRotationSpeed * Time::DeltaTime();
        // At angle 0 the offset points straight up: a radius of 20 and a swirl of 0.5 put the
        // bubble 10 above its center.
        bubble->SetPosition(center + Vector3(std::sin(angle), std::cos(angle), 0) * bubbleTurbulenceRadius * swirl);
        co_yield NextFrame;
    }

    bubble->SetActive(false);
    burst->SetActive(true);
    // The burst appears at the first child and not at the bubble's root, so the prefab needs at
    // least one child.
    burst->SetPosition(bubble->Child(0)->Position());
    co_yield EffectSteps::PlayAndWaitOut(burst->GetComponent<ParticleEmitter>());
}

} // namespace fizzmere::board_view
