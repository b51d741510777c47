#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"

namespace fizzmere {
class ParticleEmitter;
class AnimationTracks;
class SkeletonPlayer;
class TrackEntry;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::board_view {

/// Plays an animation whenever it is enabled.
class PlaySpineAnimation : public Component
{
public:
    Weak<SkeletonPlayer> spine;
    std::string animationName;
    bool loop = false;

private:
    void OnEnabled() override;
};

/// Shows a second skeleton, in lock-step, for as long as the target plays one particular animation.
class PlaySyncronizedSpineAnimation : public Component
{
public:
    Weak<SkeletonPlayer> targetAnimation;
    Weak<SkeletonPlayer> spineAnimation;
    std::string animationToFollow;
    std::string animationToPlay;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void TargetStarted(int track);
    void TargetUpdated();
    void StopFollowing();

    /// Empty unless it follows.
    Ref<TrackEntry> currentAnimation;
};

/// Jumps once to a random time, so that copies of a looping animation are out of step.
class RandomSpineTime : public Component
{
public:
    Weak<SkeletonPlayer> spine;

private:
    void Update() override;

    bool hasSet = false;
};

/// Starts the animation of the skeleton on its object that many seconds in.
class SkeletonAnimationDelay : public Component
{
public:
    float delay = 0;

private:
    void OnStarted() override;
};

/// Loops a range of an animation's frames, at 30 a second.
class SpineTimelineAnimation : public Component
{
public:
    Weak<SkeletonPlayer> spine;
    std::string animationName;
    float startFrame = 0;
    float endFrame = 0;

private:
    void OnStarted() override;
    void OnDestroyed() override;

    EventToken looping = EventToken::None;
};

/// Switches objects and particles on or off at the events and ends of animations.
class SpinePivotEnabler : public Component
{
public:
    enum class EventType
    {
        SpineEvent,
        AnimEnded,
    };

    struct Pivot
    {
        Weak<SceneObject> pivot;
        Weak<ParticleEmitter> particleSystem;
        std::string animName;
        std::string eventName;
        bool enable = false;
        EventType eventType = EventType::SpineEvent;
    };

    Weak<SkeletonPlayer> spine;
    std::vector<Pivot> pivots;

private:
    void OnStarted() override;
    void Offer(int track, EventType type, const std::string& event);
};

/// Switches the emission of particles on and off at two events of whatever plays on track 0.
class SpineParticleEmissionController : public Component
{
public:
    std::vector<Weak<ParticleEmitter>> diggingParticleEffects;
    Weak<SkeletonPlayer> spine;
    std::string startEvent;
    std::string endEvent;

private:
    void OnStarted() override { Listen(); }
    void Update() override { Listen(); }
    void OnDestroyed() override;
    void Listen();
    void EventPassed(int track, const std::string& event);

    Weak<AnimationTracks> listened;
};

/// For trying out a skeleton while the game runs: setting a button's `shouldPlay` loops its animation.
class TestSpineAnimations : public Component
{
public:
    struct AnimationButton
    {
        bool shouldPlay = false;
        std::string name;
    };

    Weak<SkeletonPlayer> spine;
    bool forceUpdate = false;
    bool setToSetupPose = false;
    std::vector<AnimationButton> animationButtons;

private:
    void OnStarted() override;
    void Update() override;
    void LateUpdate() override;
};

void RegisterSkeletonPlaybackTypes(TypeModule& module);

} // namespace fizzmere::board_view
