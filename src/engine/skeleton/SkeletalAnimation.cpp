/*
 * Samples keyed timelines at one moment and mixes the results into a skeleton's local poses, slot
 * colours and shown attachments. Apply works on top of whatever the skeleton holds and leaves the
 * world matrices as they were, so Skeleton::UpdateWorldTransforms has to run afterwards before the
 * pose can reach a mesh. Event timelines change nothing here; their keys are only handed out.
 */
#include "engine/skeleton/SkeletalAnimation.h"

#include "core/math/Scalar.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace fizzmere {
namespace {

// Turns the progress between two keys, from 0 up to 1, into a share of the change: at 0.25, Smooth
// gives 0.0625 * 2.5 = 0.15625. Step stays at 0, which holds the earlier key's value until the
// next key.
float Ease(Easing easing, float t)
{
    switch (easing)
    {
    case Easing::Smooth: return t * t * (3 - 2 * t);
    case Easing::Linear: return t;
    case Easing::In: return t * t;
    case Easing::Out: return t * (2 - t);
    case Easing::Step: break;
    }
    return 0;
}

void ApplyTimeline(const Timeline& timeline, Skeleton& skeleton, float time, float weight)
{
    // Finds the first key strictly later than the time, so a key counts from its own time on, and
    // the last of several keys at one time wins. This also keeps the divisor below above zero.
    // After the last key its value holds.
    const auto next = std::ranges::upper_bound(timeline.keys, time, {}, &TimelineKey::time);
    if (next == timeline.keys.begin())
        return;

    const TimelineKey& key = next[-1];
    Vector4 value = key.value;
    if (next != timeline.keys.end())
        value += (next->value - value) * Ease(key.easing, (time - key.time) / (next->time - key.time));

    const auto bone = [&]() -> Bone& { return *At(skeleton.Bones(), timeline.target); };
    const auto slot = [&]() -> Slot& { return *At(skeleton.Slots(), timeline.target); };
    const auto blend = [weight](auto& current, auto target) { current = glm::mix(current, target, weight); };

    switch (timeline.kind)
    {
    // With a setup rotation of 30, a key of 20, a current rotation of 10 and a weight of 0.5, this
    // gives mix(10, 50, 0.5) = 30.
    case TimelineKind::Rotate: blend(bone().local.rotation, bone().Data().setup.rotation + value.x); break;
    case TimelineKind::Translate: blend(bone().local.position, bone().Data().setup.position + Vector2(value)); break;
    case TimelineKind::Scale: blend(bone().local.scale, bone().Data().setup.scale * Vector2(value)); break;
    case TimelineKind::SlotColor:
        slot().color = Lerp(slot().color, Color(value.r, value.g, value.b, value.a), weight);
        break;
    case TimelineKind::Attachment:
        // A picture cannot be shown by half, so any weight above 0 switches it completely.
        if (weight > 0)
            skeleton.ShowAttachment(timeline.target, key.name);
        break;
    case TimelineKind::Event: break;
    }
}

} // namespace

void SkeletalAnimation::Apply(Skeleton& skeleton, float time, bool loop, float weight) const
{
    if (loop)
        time = duration > 0 ? Repeat(time, duration) : 0;
    for (const Timeline& timeline : timelines)
        ApplyTimeline(timeline, skeleton, time, weight);
}

std::vector<TimelineKey> SkeletalAnimation::Events() const
{
    std::vector<TimelineKey> events;
    for (const Timeline& timeline : timelines)
    {
        if (timeline.kind == TimelineKind::Event)
            events.insert(events.end(), timeline.keys.begin(), timeline.keys.end());
    }
    return events;
}

} // namespace fizzmere
