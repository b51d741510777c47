#pragma once

#include "core/object/Ref.h"
#include "engine/animation/AnimationCurve.h"

#include <map>
#include <optional>
#include <string>

// The animation clips that move an object and its children, and the events they call on the way.

namespace fizzmere {

class SceneObject;

/// Calls a described method on the components of the playing object.
struct ClipEvent
{
    float time = 0;
    std::string method;
    std::optional<std::string> argument;
};

/// Curves that move an object and its descendants.
struct Clip
{
    /// The time of the last key or event.
    float Length() const;

    /// Sets everything that the curves drive. Objects that are not there are passed over; an unknown property throws.
    void Sample(SceneObject& root, float time) const;

    std::string name;
    WrapMode wrap = WrapMode::Clamp;

    /// By target: "Path/Below/Root:property", or the property alone for the root. Properties are "position.x",
    /// "rotation.z", "scale.y" and the like, "scale" for x and y together, "active", and "Class.floatMember".
    std::map<std::string, AnimationCurve> curves;
    std::vector<ClipEvent> events;
};

} // namespace fizzmere
