#pragma once

#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/skeleton/SkeletonPlayer.h"

/// Starting, posing and waiting for skeletal animations. Whatever takes no track plays on track 0.
namespace fizzmere::board_view::SpineExtensions {

/// What the time look-ups answer for an event that is not keyed.
inline constexpr float NotFound = -1;

/// With `forceUpdate` the skeleton is reset and takes the first pose at once.
Ref<TrackEntry> PlayAnimation(SkeletonPlayer& spine, int track, std::string_view animation, bool loop,
                              bool forceUpdate = false);
Ref<TrackEntry> AddAnimationInQueue(SkeletonPlayer& spine, int track, std::string_view animation, bool loop,
                                    float delay, bool forceUpdate = false);
Ref<TrackEntry> SetToAnimationEndTimeInstantly(SkeletonPlayer& spine, int track, std::string_view animation);

/// Resets the pose, then moves every track on.
void ProgressAnimationBySeconds(SkeletonPlayer& spine, float seconds);
void SetToSetupPose(SkeletonPlayer& spine);

bool HasAnimation(const SkeletonPlayer& spine, std::string_view animation);
Ref<SkeletalAnimation> GetAnimation(const SkeletonPlayer& spine, std::string_view animation);

/// Empty for an unknown animation.
std::vector<TimelineKey> GetEvents(const SkeletonPlayer& spine, std::string_view animation);

/// The last key of that name counts.
float GetEventTime(const SkeletonPlayer& spine, std::string_view animation, std::string_view event);
std::vector<float> GetEventTimings(const SkeletonPlayer& spine, std::string_view animation, std::string_view event);

/// Gives the time at which it starts. Without the event it plays nothing and gives 0.
float PlayStartingFromEvent(SkeletonPlayer& spine, std::string_view animation, std::string_view startEvent);

// Loops are marked by pairs of events such as "idle_start" and "idle_end". Both answer empty when there is none.
std::string GetRandomStartOfLoopEventName(const SkeletonPlayer& spine, std::string_view animation);
std::string GetEndOfLoopEventName(const SkeletonPlayer& spine, std::string_view animation,
                                  std::string_view startOfLoopName, bool getRandomIfMultiple = false);

/// Loops a span of the animation until the token is unsubscribed from `spine.UpdatingLocals`.
EventToken LoopSpan(SkeletonPlayer& spine, std::string_view animation, float startTime, float endTime);

// Both wait until they are terminated if the event never comes.
Routine PlayUntilEvent(Weak<SkeletonPlayer> spine, std::string animation, std::string event);
Routine WaitForEvent(Weak<SkeletonPlayer> spine, std::string event);

/// For an animation that is already playing. The callback is told at once how many seconds are left.
Routine WaitUntilEvent(Weak<SkeletonPlayer> spine, std::string animation, std::string event,
                       std::function<void(float)> callback);

/// Stretches a span of the animation over `duration`. Afterwards the whole animation loops on its own clock.
Routine PlayTimeline(Weak<SkeletonPlayer> spine, std::string animation, float startTime, float endTime, float duration,
                     float repeatCount = 1, AnimationCurve animationCurve = {});
Routine PlayTimeline(Weak<SkeletonPlayer> spine, std::string animation, std::string startEvent, std::string endEvent,
                     float duration, float repeatCount = 1, AnimationCurve animationCurve = {});

/// Without a positive duration it goes on until it is terminated. Afterwards the whole animation loops.
Routine PlayLoopBetweenEvents(Weak<SkeletonPlayer> spine, std::string animation, std::string startEvent,
                              std::string endEvent, float duration = -1);

} // namespace fizzmere::board_view::SpineExtensions
