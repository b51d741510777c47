#pragma once

#include "core/math/Vector.h"
#include "core/object/Ref.h"

#include <string>
#include <vector>

// The animations of a character's skeleton, as timelines of keys.

namespace fizzmere {

class Skeleton;

/// What a timeline drives. Bone keys are relative to the setup pose.
enum class TimelineKind
{
    Rotate,     ///< Adds value.x degrees.
    Translate,  ///< Adds value.x and value.y.
    Scale,      ///< Multiplies by value.x and value.y.
    SlotColor,  ///< The value is red, green, blue and alpha.
    Attachment, ///< Shows the attachment of the key's name, or nothing.
    Event,      ///< Announces the key's name.
};

/// How a value moves from a key to the next one.
enum class Easing
{
    Smooth,
    Linear,
    In,
    Out,
    Step,
};

struct TimelineKey
{
    float time = 0;
    Vector4 value;
    Easing easing = Easing::Smooth;
    std::string name;
};

struct Timeline
{
    TimelineKind kind = TimelineKind::Event;

    /// The index of the bone or the slot.
    int target = -1;

    /// In the order of time. Before its first key a timeline does nothing.
    std::vector<TimelineKey> keys;
};

/// One named movement of a skeleton, shared by all that play it.
class SkeletalAnimation : public Object
{
public:
    /// Poses what the timelines key and leaves the rest alone; raises no events. A weight below 1 moves each value only
    /// that share of the way from where it stands.
    void Apply(Skeleton& skeleton, float time, bool loop = false, float weight = 1) const;

    /// The keys of all event timelines, timeline by timeline.
    std::vector<TimelineKey> Events() const;

    std::string name;
    float duration = 0;

    /// Applied in order, so an appended timeline overrides an earlier one of the same target.
    std::vector<Timeline> timelines;
};

} // namespace fizzmere
