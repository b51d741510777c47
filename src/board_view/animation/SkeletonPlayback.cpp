/*
 * Components that start skeleton animations, shift their time or react to their tracks, with the
 * registration of their fields by name. Most act on track 0 of a SkeletonPlayer they refer to.
 * Those that react do so through the player's signals: they subscribe when enabled, started or
 * listening, and the callbacks then switch objects and particles or copy times. Players and
 * particles are held by weak references, so several methods first test whether the target is still
 * there.
 */
#include "board_view/animation/SkeletonPlayback.h"

#include "board_view/animation/SpineExtensions.h"
#include "core/types/TypeRegistry.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"

namespace fizzmere::board_view {

using namespace SpineExtensions;

void RegisterSkeletonPlaybackTypes(TypeModule& module)
{
    module.Add<PlaySpineAnimation>("PlaySpineAnimation")
        .Base<Component>()
        .Field("spine", &PlaySpineAnimation::spine)
        .Field("animationName", &PlaySpineAnimation::animationName)
        .Field("loop", &PlaySpineAnimation::loop);

    using Follower = PlaySyncronizedSpineAnimation;
    module.Add<Follower>("PlaySyncronizedSpineAnimation")
        .Base<Component>()
        .Field("targetAnimation", &Follower::targetAnimation)
        .Field("spineAnimation", &Follower::spineAnimation)
        .Field("animationToFollow", &Follower::animationToFollow)
        .Field("animationToPlay", &Follower::animationToPlay);

    module.Add<RandomSpineTime>("RandomSpineTime").Base<Component>().Field("spine", &RandomSpineTime::spine);
    module.Add<SkeletonAnimationDelay>("SkeletonAnimationDelay")
        .Base<Component>()
        .Field("delay", &SkeletonAnimationDelay::delay);
    module.Add<SpineTimelineAnimation>("SpineTimelineAnimation")
        .Base<Component>()
        .Field("spine", &SpineTimelineAnimation::spine)
        .Field("animationName", &SpineTimelineAnimation::animationName)
        .Field("startFrame", &SpineTimelineAnimation::startFrame)
        .Field("endFrame", &SpineTimelineAnimation::endFrame);

    using Pivot = SpinePivotEnabler::Pivot;
    module.Add<SpinePivotEnabler::EventType>("SpinePivotEnabler.EventType").Names({"SpineEvent", "AnimEnded"});
    module.Add<Pivot>("SpinePivotEnabler.Pivot")
        .Field("pivot", &Pivot::pivot)
        .Field("particleSystem", &Pivot::particleSystem)
        .Field("animName", &Pivot::animName)
        .Field("eventName", &Pivot::eventName)
        .Field("enable", &Pivot::enable)
        .Field("eventType", &Pivot::eventType);
    module.Add<SpinePivotEnabler>("SpinePivotEnabler")
        .Base<Component>()
        .Field("spine", &SpinePivotEnabler::spine)
        .Field("pivots", &SpinePivotEnabler::pivots);

    using Emission = SpineParticleEmissionController;
    // The two event fields are registered with a capital first letter, unlike their members, so a
    // lookup by name has to use that spelling.
    module.Add<Emission>("SpineParticleEmissionController")
        .Base<Component>()
        .Field("diggingParticleEffects", &Emission::diggingParticleEffects)
        .Field("spine", &Emission::spine)
        .Field("StartEvent", &Emission::startEvent)
        .Field("EndEvent", &Emission::endEvent);

    using Button = TestSpineAnimations::AnimationButton;
    module.Add<Button>("TestSpineAnimations.AnimationButton")
        .Field("shouldPlay", &Button::shouldPlay)
        .Field("name", &Button::name);
    module.Add<TestSpineAnimations>("TestSpineAnimations")
        .Base<Component>()
        .Field("spine", &TestSpineAnimations::spine)
        .Field("forceUpdate", &TestSpineAnimations::forceUpdate)
        .Field("setToSetupPose", &TestSpineAnimations::setToSetupPose)
        .Field("animationButtons", &TestSpineAnimations::animationButtons);
}

void PlaySpineAnimation::OnEnabled()
{
    if (spine && spine->IsValid())
        PlayAnimation(*spine, 0, animationName, loop);
}

// Hides the follower's object until the target next starts the animation to follow. One that is
// already running at this moment is not picked up.
void PlaySyncronizedSpineAnimation::OnEnabled()
{
    targetAnimation->Tracks().Started.Subscribe(this, &PlaySyncronizedSpineAnimation::TargetStarted);
    targetAnimation->Tracks().Ended.Subscribe(this, [this](int) { StopFollowing(); });
    targetAnimation->UpdateCompleted.Subscribe(this, &PlaySyncronizedSpineAnimation::TargetUpdated);
    StopFollowing();
}

void PlaySyncronizedSpineAnimation::OnDisabled()
{
    // The target may be destroyed before this component, and its signals are then gone too.
    if (!targetAnimation)
        return;
    targetAnimation->Tracks().Started.UnsubscribeAll(this);
    targetAnimation->Tracks().Ended.UnsubscribeAll(this);
    targetAnimation->UpdateCompleted.UnsubscribeAll(this);
}

void PlaySyncronizedSpineAnimation::TargetStarted(int track)
{
    // The start of another animation changes nothing here; following stops with the target's Ended
    // signal or when this component is enabled again.
    if (targetAnimation->Tracks().Current(track)->Animation().name != animationToFollow)
        return;
    spineAnimation->Owner()->SetActive(true);
    currentAnimation = PlayAnimation(*spineAnimation, 0, animationToPlay, false);

    // The target's clock is the only one, whichever of the two is updated first.
    currentAnimation->timeScale = 0;
}

void PlaySyncronizedSpineAnimation::TargetUpdated()
{
    const Ref<TrackEntry> followed = targetAnimation->Tracks().Current(0);
    if (!currentAnimation || !followed)
        return;
    // The entry's own time stands still, so the target's is copied in. Advancing by 0 then updates
    // the follower for that time without moving it further: if the target is at 1.2, so is the
    // follower.
    currentAnimation->time = followed->time;
    spineAnimation->Advance(0);
}

void PlaySyncronizedSpineAnimation::StopFollowing()
{
    currentAnimation = nullptr;
    spineAnimation->Owner()->SetActive(false);
}

void RandomSpineTime::Update()
{
    // Tries again in each frame until the player is valid and has something on track 0, then sets
    // the time once and never again. With an end time of 2 and a random value of 0.25 the
    // animation goes on from 0.5.
    if (hasSet || !spine || !spine->IsValid())
        return;
    if (const Ref<TrackEntry> entry = spine->Tracks().Current(0))
    {
        entry->time = entry->EndTime() * Random::Value();
        hasSet = true;
    }
}

void SkeletonAnimationDelay::OnStarted()
{
    const auto player = Owner()->GetComponent<SkeletonPlayer>();
    // Nothing waits here: the delay is written as the time of the current entry, once. Without a
    // valid player or a running animation it has no effect, and it is not tried again later.
    if (const Ref<TrackEntry> entry = player && player->IsValid() ? player->Tracks().Current(0) : nullptr)
        entry->time = delay;
}

void SpineTimelineAnimation::OnStarted()
{
    constexpr float framesPerSecond = 30;
    // The span is given in frames and handed on in seconds: frames 15 to 45 become 0.5 to 1.5. The
    // result has to be kept, as it is what OnDestroyed unsubscribes.
    looping = LoopSpan(*spine, animationName, startFrame / framesPerSecond, endFrame / framesPerSecond);
}

void SpineTimelineAnimation::OnDestroyed()
{
    if (spine)
        spine->UpdatingLocals.Unsubscribe(looping);
}

void SpinePivotEnabler::OnStarted()
{
    // Checked only once, so a player that becomes valid later is not listened to.
    if (!spine || !spine->IsValid())
        return;
    spine->Tracks().EventPassed.Subscribe(
        this, [this](int track, const std::string& event) { Offer(track, EventType::SpineEvent, event); });
    // The end of an animation has no event name; Offer compares names only for SpineEvent, so an
    // empty one will do.
    spine->Tracks().Ended.Subscribe(this, [this](int track) { Offer(track, EventType::AnimEnded, {}); });
}

void SpinePivotEnabler::Offer(int track, EventType type, const std::string& event)
{
    const Ref<TrackEntry> entry = spine->Tracks().Current(track);
    for (const Pivot& pivot : pivots)
    {
        // An entry must match in animation and kind and, for skeleton events, in event name.
        // Several can match the same signal; they are applied in list order, so the last one
        // decides if they share a target.
        if (!entry || pivot.animName != entry->Animation().name || pivot.eventType != type ||
            (type == EventType::SpineEvent && pivot.eventName != event))
            continue;
        // Object and particles are independent of each other, and a pivot may have either one,
        // both or neither.
        if (pivot.pivot)
            pivot.pivot->SetActive(pivot.enable);
        if (!pivot.particleSystem)
            continue;
        pivot.enable ? pivot.particleSystem->Play() : pivot.particleSystem->Stop();
        pivot.particleSystem->SetEmissionEnabled(pivot.enable);
    }
}

void SpineParticleEmissionController::Listen()
{
    // New data brings new tracks, which must be listened to again.
    if (!spine || !spine->IsValid() || &spine->Tracks() == listened.Get())
        return;
    // The former tracks may be gone already; if they still exist, their events must no longer
    // arrive here.
    if (listened)
        listened->EventPassed.UnsubscribeAll(this);
    listened = &spine->Tracks();
    listened->EventPassed.Subscribe(this, &SpineParticleEmissionController::EventPassed);
}

void SpineParticleEmissionController::OnDestroyed()
{
    if (listened)
        listened->EventPassed.UnsubscribeAll(this);
}

void SpineParticleEmissionController::EventPassed(int track, const std::string& event)
{
    if (track != 0 || (event != startEvent && event != endEvent))
        return;
    // Start wins if both events have the same name, since only the start event is compared at this
    // point.
    for (const Weak<ParticleEmitter>& particles : diggingParticleEffects)
        particles->SetEmissionEnabled(event == startEvent);
}

void TestSpineAnimations::OnStarted()
{
    // The list is rebuilt from the skeleton's data, so whatever buttons were set before are lost.
    animationButtons.clear();
    for (const Ref<SkeletalAnimation>& animation : spine->Data()->animations)
        animationButtons.push_back({false, animation->name});
}

void TestSpineAnimations::Update()
{
    for (AnimationButton& button : animationButtons)
        if (std::exchange(button.shouldPlay, false))
            PlayAnimation(*spine, 0, button.name, true, forceUpdate);
    LateUpdate();
}

void TestSpineAnimations::LateUpdate()
{
    // Unlike the buttons' flags this one is not cleared, so the call repeats for as long as it is
    // set.
    if (setToSetupPose)
        ProgressAnimationBySeconds(*spine, 0);
}

} // namespace fizzmere::board_view
