/*
 * Holds the actions that the story's animations call by name: character animations, music, sounds,
 * particles, draw order and camera shake. Before gameplay the cat passes into its idle while a
 * fiber keeps the dog in a loop; the start of the post-gameplay animations ends that loop. The
 * camera shake runs on a second fiber, which Update has to step. Both fibers are made on demand
 * and terminated when the component is destroyed.
 */
#include "meta/story/StoryAnimationEvents.h"

#include "board_view/animation/MotionBehaviours.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/AudioManager.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::meta {

namespace Spine = board_view::SpineExtensions;

namespace {

// Seconds before the end of the cat's opening animation at which its idle is due.
constexpr float IdleLeadTime = 0.1f;

} // namespace

void StoryAnimationEvents::Describe(TypeBuilder<StoryAnimationEvents>& type)
{
    type.Name("StoryAnimationEvents")
        .Base<Component>()
        .Field("yellowCat", &StoryAnimationEvents::yellowCat)
        .Field("dog", &StoryAnimationEvents::dog)
        .Field("dogZOrderTargetRenderer", &StoryAnimationEvents::dogZOrderTargetRenderer)
        .Field("handheldCamera", &StoryAnimationEvents::handheldCamera)
        .Field("shakeStrengthCurve", &StoryAnimationEvents::shakeStrengthCurve)
        .Field("shakeStrengthCurveOut", &StoryAnimationEvents::shakeStrengthCurveOut)
        .Field("introSounds", &StoryAnimationEvents::introSounds)
        .Field("mapMusic", &StoryAnimationEvents::mapMusic)
        .Field("postGameplayDiggingParticles", &StoryAnimationEvents::postGameplayDiggingParticles)
        .Method("StartCharacterPreGameplayAnimations", &StoryAnimationEvents::StartCharacterPreGameplayAnimations)
        .Method("StartCharacterPostGameplayAnimations", &StoryAnimationEvents::StartCharacterPostGameplayAnimations)
        .Method("StartMapMusic", &StoryAnimationEvents::StartMapMusic)
        .Method("SetDogZLayer", &StoryAnimationEvents::SetDogZLayer)
        .Method("StartCameraShake", &StoryAnimationEvents::StartCameraShake)
        .Method("EndCameraShake", &StoryAnimationEvents::EndCameraShake)
        .Method("EnablePostGameplayParticles", &StoryAnimationEvents::EnablePostGameplayParticles)
        .Method("DisablePostGameplayParticles", &StoryAnimationEvents::DisablePostGameplayParticles)
        .Method("PlaySound", &StoryAnimationEvents::PlaySound);
}

void StoryAnimationEvents::StartCharacterPreGameplayAnimations()
{
    const Ref<TrackEntry> cat = Spine::PlayAnimation(*yellowCat, 0, "PreGameplay", false);
    // The queue delay is measured against the animation just started: with an end time of 2 s the
    // delay is 1.9 s, so the idle takes over slightly before the end.
    Spine::AddAnimationInQueue(*yellowCat, 0, "Idle", true, cat->EndTime() - IdleLeadTime);
    Spine::PlayAnimation(*dog, 0, "PreGameplay", true);

    if (!dogPreFiber)
        dogPreFiber = New<Fiber>();
    // The routines get a weak reference, so the fiber doesn't keep the player alive.
    const Weak<SkeletonPlayer> digger = dog;
    // The animation first runs up to Loop_Start, then repeats the stretch between the two events.
    // StartCharacterPostGameplayAnimations terminates the fiber when the dog has to move on.
    dogPreFiber->Start(
        FiberHelper::RunSerial(Spine::PlayUntilEvent(digger, "PreGameplay", "Loop_Start"),
                               Spine::PlayLoopBetweenEvents(digger, "PreGameplay", "Loop_Start", "Loop_End")));
    DisablePostGameplayParticles();
}

void StoryAnimationEvents::StartCharacterPostGameplayAnimations()
{
    // Ended before the new animation starts, or the loop could go on steering the dog while
    // "PostGameplay" plays.
    if (dogPreFiber)
        dogPreFiber->Terminate();
    Spine::PlayAnimation(*yellowCat, 0, "PostGameplay", false);
    Spine::PlayAnimation(*dog, 0, "PostGameplay", false);
}

void StoryAnimationEvents::StartMapMusic()
{
    board_view::AudioManager::Instance()->SetMusic(mapMusic, true);
}

void StoryAnimationEvents::SetDogZLayer()
{
    // Copies the order once; if the target's order changes later, this has to be called again.
    dog->SetSortingOrder(dogZOrderTargetRenderer->SortingOrder());
}

void StoryAnimationEvents::StartCameraShake()
{
    Shake(shakeStrengthCurve, true);
}

void StoryAnimationEvents::EndCameraShake()
{
    Shake(shakeStrengthCurveOut, false);
}

// Drives the camera's shake amount from the curve's value. A curve value of 0.25 sets 0.25 when
// rising and 0.75 when not, so the fade-out uses a curve that also climbs from 0 to 1.
void StoryAnimationEvents::Shake(AnimationCurve curve, bool rising)
{
    // A manual fiber advances only through Step in Update. One that is still there from an earlier
    // shake is used again, so a single fiber drives the camera.
    if (!handheldAnimator)
        handheldAnimator = New<Fiber>(FiberBucket::Manual);
    // Captured by value instead of this, and tested at each step, because the camera may be gone
    // before the animation ends.
    const Weak<board_view::HandheldCamera> camera = handheldCamera;
    handheldAnimator->Start(FiberAnimation::Animate(0, std::move(curve), [camera, rising](float t) {
        if (camera)
            camera->amount = rising ? t : 1 - t;
    }));
}

void StoryAnimationEvents::PlaySound(const std::string& soundName)
{
    if (!introSounds)
        return;
    // A name without a sound plays nothing.
    if (const Weak<board_view::SoundReference> sound = introSounds->GetSound(soundName))
        sound->Play();
}

void StoryAnimationEvents::SetPostGameplayParticles(bool emit)
{
    // Entries that are unset or already destroyed are skipped.
    for (const Weak<ParticleEmitter>& particles : postGameplayDiggingParticles)
        if (particles)
            particles->SetEmissionEnabled(emit);
}

void StoryAnimationEvents::Update()
{
    // Step returns false once the animation is over; the fiber is then dropped and the next shake
    // makes a new one.
    if (handheldAnimator && !handheldAnimator->Step())
        handheldAnimator = nullptr;
}

void StoryAnimationEvents::OnDestroyed()
{
    // Update doesn't step this fiber, so it wouldn't stop along with the component's updates and
    // has to be ended here.
    if (dogPreFiber)
        dogPreFiber->Terminate();
    if (handheldAnimator)
        handheldAnimator->Terminate();
}

} // namespace fizzmere::meta
