/*
 * Starts, poses and times skeletal animations through a SkeletonPlayer and the TrackEntry objects
 * on its tracks. Look-ups run in a chain from GetAnimation over GetEvents and GetEventTimings to
 * GetEventTime, so an unknown animation comes out as an empty list or NotFound. The span functions
 * set the clock of one TrackEntry from a hook on UpdatingLocals, and the hook has to be
 * unsubscribed to give the clock back. The routines hand that cleanup to their fiber as an OnExit,
 * while LoopSpan leaves it to its caller.
 */
#include "board_view/animation/SpineExtensions.h"

#include "core/math/Scalar.h"
#include "core/text/Text.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "runtime/collections/CollectionExtensions.h"

namespace fizzmere::board_view::SpineExtensions {
namespace {

bool IsFound(float eventTime)
{
    // The limit lies between NotFound (-1) and 0, so an event keyed at 0 counts as found and no
    // exact comparison of floats is needed.
    return eventTime >= -0.5f;
}

// Starts the animation on track 0, moves its clock and then advances by 0, so that the pose at
// `time` shows without waiting for the next update.
Ref<TrackEntry> PlayFrom(SkeletonPlayer& spine, std::string_view animation, bool loop, float time)
{
    Ref<TrackEntry> entry = PlayAnimation(spine, 0, animation, loop, true);
    entry->time = time;
    spine.Advance(0);
    return entry;
}

/// The first, or a random one, of the event names whose lower-case form is accepted.
std::string PickEventName(const std::vector<TimelineKey>& events, bool random,
                          const std::function<bool(std::string_view)>& accepts)
{
    std::vector<std::string> names;
    for (const TimelineKey& event : events)
    {
        // Only the test sees lower case; the name is kept as it is keyed, because GetEventTimings
        // compares names exactly.
        if (accepts(ToLower(event.name)))
            names.push_back(event.name);
    }
    // An event that is keyed twice is in the list twice, and so is twice as likely to be picked.
    if (random)
        runtime::CollectionExtensions::Shuffle(names);
    return names.empty() ? std::string() : names.front();
}

// The skeleton is held weakly, since it may be gone before the fiber ends; there is then nothing
// to unsubscribe from.
Fiber::OnExit UnhookOnExit(Weak<SkeletonPlayer> spine, EventToken hook)
{
    return {[spine, hook] {
        if (spine)
            spine->UpdatingLocals.Unsubscribe(hook);
    }};
}

// Takes its arguments by value because they must outlive the call, for as long as the coroutine is
// suspended. Without an entry it ends at once.
Routine WaitForEventOn(Ref<TrackEntry> entry, std::string event)
{
    if (!entry)
        co_return;

    // Shared by the subscription and the coroutine. The `|=` below keeps it set when other events
    // follow in the same frame.
    const auto finished = std::make_shared<bool>(false);
    const EventToken token =
        entry->EventPassed.Subscribe([finished, event](const std::string& name) { *finished |= name == event; });
    co_yield Fiber::OnExit{[entry, token] { entry->EventPassed.Unsubscribe(token); }};
    while (!*finished)
        co_yield NextFrame;
}

} // namespace

// Without `forceUpdate` the skeleton keeps its present pose until it is next advanced.
Ref<TrackEntry> PlayAnimation(SkeletonPlayer& spine, int track, std::string_view animation, bool loop, bool forceUpdate)
{
    Ref<TrackEntry> entry = spine.Tracks().Set(track, animation, loop);
    if (forceUpdate)
        ProgressAnimationBySeconds(spine, 0);
    return entry;
}

Ref<TrackEntry> AddAnimationInQueue(SkeletonPlayer& spine, int track, std::string_view animation, bool loop,
                                    float delay, bool forceUpdate)
{
    Ref<TrackEntry> entry = spine.Tracks().Queue(track, animation, loop, delay);
    if (forceUpdate)
        ProgressAnimationBySeconds(spine, 0);
    return entry;
}

// Needs no `forceUpdate`, as the step to the end resets and poses the skeleton anyway. That step
// moves the other tracks on by the same number of seconds.
Ref<TrackEntry> SetToAnimationEndTimeInstantly(SkeletonPlayer& spine, int track, std::string_view animation)
{
    Ref<TrackEntry> entry = PlayAnimation(spine, track, animation, false);
    ProgressAnimationBySeconds(spine, entry->EndTime());
    return entry;
}

// The reset comes first because an animation poses just what it has keys for; the rest would keep
// what an earlier animation left there.
void ProgressAnimationBySeconds(SkeletonPlayer& spine, float seconds)
{
    SetToSetupPose(spine);
    spine.Advance(seconds);
}

void SetToSetupPose(SkeletonPlayer& spine)
{
    spine.GetSkeleton().SetToSetupPose();
}

bool HasAnimation(const SkeletonPlayer& spine, std::string_view animation)
{
    return static_cast<bool>(GetAnimation(spine, animation));
}

// A player that is not valid answers like an unknown animation, and its data is not touched.
Ref<SkeletalAnimation> GetAnimation(const SkeletonPlayer& spine, std::string_view animation)
{
    return spine.IsValid() ? spine.Data()->FindAnimation(animation) : nullptr;
}

std::vector<TimelineKey> GetEvents(const SkeletonPlayer& spine, std::string_view animation)
{
    const Ref<SkeletalAnimation> found = GetAnimation(spine, animation);
    return found ? found->Events() : std::vector<TimelineKey>();
}

// With keys of that name at 0.2 and 0.9, in this order, the answer is 0.9.
float GetEventTime(const SkeletonPlayer& spine, std::string_view animation, std::string_view event)
{
    const std::vector<float> times = GetEventTimings(spine, animation, event);
    return times.empty() ? NotFound : times.back();
}

std::vector<float> GetEventTimings(const SkeletonPlayer& spine, std::string_view animation, std::string_view event)
{
    std::vector<float> times;
    for (const TimelineKey& key : GetEvents(spine, animation))
    {
        if (key.name == event)
            times.push_back(key.time);
    }
    return times;
}

// A result of 0 is ambiguous: the event may be missing, or keyed at the very start, in which case
// the animation does play.
float PlayStartingFromEvent(SkeletonPlayer& spine, std::string_view animation, std::string_view startEvent)
{
    const float time = GetEventTime(spine, animation, startEvent);
    if (!IsFound(time))
        return 0;
    PlayFrom(spine, animation, false, time);
    return time;
}

std::string GetRandomStartOfLoopEventName(const SkeletonPlayer& spine, std::string_view animation)
{
    return PickEventName(GetEvents(spine, animation), true,
                         [](std::string_view name) { return name.ends_with("start"); });
}

// An empty start name gives an empty end name, so the answer of GetRandomStartOfLoopEventName can
// be passed on unchecked.
std::string GetEndOfLoopEventName(const SkeletonPlayer& spine, std::string_view animation,
                                  std::string_view startOfLoopName, bool getRandomIfMultiple)
{
    if (startOfLoopName.empty())
        return {};

    // "idle_start" leaves the stem "idle_", which "idle_end" contains together with "end", while
    // "walk_end" does not.
    const std::string stem = ReplaceAll(startOfLoopName, "start", "");
    return PickEventName(GetEvents(spine, animation), getRandomIfMultiple,
                         [&](std::string_view name) { return ContainsText(name, stem) && ContainsText(name, "end"); });
}

// The hook keeps hold of the entry started here, so it does not touch the clock of another entry
// that is put on track 0 later.
EventToken LoopSpan(SkeletonPlayer& spine, std::string_view animation, float startTime, float endTime)
{
    const Ref<TrackEntry> entry = PlayFrom(spine, animation, true, startTime);
    return spine.UpdatingLocals.Subscribe([entry, startTime, endTime] {
        // For a span from 1 to 3, a clock at 3.25 is 2.25 into the span, wraps to 0.25 and is set
        // to 1.25.
        entry->time = startTime + WrapTime(entry->time - startTime, endTime - startTime, WrapMode::Loop);
    });
}

Routine PlayUntilEvent(Weak<SkeletonPlayer> spine, std::string animation, std::string event)
{
    co_yield WaitForEventOn(PlayAnimation(*spine, 0, animation, false, true), std::move(event));
}

// Listens to the entry that is current when the wait begins, and does not move on to one that
// replaces it.
Routine WaitForEvent(Weak<SkeletonPlayer> spine, std::string event)
{
    co_yield WaitForEventOn(spine->Tracks().Current(0), std::move(event));
}

// Compares the entry's clock with the keyed time instead of listening for the event. The
// animation's name serves just to look up that time. If the event is not keyed or track 0 has no
// entry, it ends without calling back.
Routine WaitUntilEvent(Weak<SkeletonPlayer> spine, std::string animation, std::string event,
                       std::function<void(float)> callback)
{
    const float time = GetEventTime(*spine, animation, event);
    const Ref<TrackEntry> entry = IsFound(time) ? spine->Tracks().Current(0) : nullptr;
    if (!entry)
        co_return;

    // Negative if the event has already passed: for an event at 0.5 and a clock at 0.8 it is -0.3,
    // and the wait below ends at once.
    if (callback)
        callback(time - entry->time);
    while (entry->time < time)
        co_yield NextFrame;
}

Routine PlayTimeline(Weak<SkeletonPlayer> spine, std::string animation, float startTime, float endTime, float duration,
                     float repeatCount, AnimationCurve animationCurve)
{
    const Ref<TrackEntry> entry = PlayFrom(*spine, animation, true, startTime);
    const auto currentTime = std::make_shared<float>(startTime);
    // The player moves the entry's clock by itself, so the hook overwrites it at every update with
    // the time that the animation below has worked out.
    co_yield UnhookOnExit(spine, spine->UpdatingLocals.Subscribe([entry, currentTime] { entry->time = *currentTime; }));

    // From 2 to 4 with three repeats, a progress of 0.5 gives 1.5, which repeats to 0.5 and shows
    // time 3. Up to one repeat the progress is not wrapped, so a curve that overshoots also
    // carries the time beyond the span.
    co_yield FiberAnimation::Animate(duration, std::move(animationCurve), [=](float progress) {
        *currentTime =
            LerpUnclamped(startTime, endTime, repeatCount > 1 ? Repeat(repeatCount * progress, 1) : progress);
    });

    // The hook goes with this step, before the next update could show the last time.
    if (spine)
        spine->Advance(0);
}

// Plays nothing unless both events are keyed.
Routine PlayTimeline(Weak<SkeletonPlayer> spine, std::string animation, std::string startEvent, std::string endEvent,
                     float duration, float repeatCount, AnimationCurve animationCurve)
{
    const float startTime = GetEventTime(*spine, animation, startEvent);
    const float endTime = GetEventTime(*spine, animation, endEvent);
    if (IsFound(startTime) && IsFound(endTime))
        co_yield PlayTimeline(spine, animation, startTime, endTime, duration, repeatCount, std::move(animationCurve));
}

Routine PlayLoopBetweenEvents(Weak<SkeletonPlayer> spine, std::string animation, std::string startEvent,
                              std::string endEvent, float duration)
{
    const float startTime = GetEventTime(*spine, animation, startEvent);
    const float endTime = GetEventTime(*spine, animation, endEvent);
    // The same event at both ends would leave a span of no length to wrap the clock in.
    if (!IsFound(startTime) || !IsFound(endTime) || startEvent == endEvent)
        co_return;

    co_yield UnhookOnExit(spine, LoopSpan(*spine, animation, startTime, endTime));
    // A duration of 1 with frames of 0.4 leaves 0.6, 0.2 and -0.2, and so lasts three frames. With
    // a duration of 0 or less the first half of the condition holds for good.
    for (float remaining = duration; duration <= 0 || remaining > 0;)
    {
        remaining -= Time::DeltaTime();
        co_yield NextFrame;
    }
}

} // namespace fizzmere::board_view::SpineExtensions
