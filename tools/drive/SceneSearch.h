#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere::drive {

/// The active objects that have this name or a component of this class. "A/B" finds a B anywhere below an A.
std::vector<Weak<SceneObject>> FindActive(std::string_view name);

/// Where a finger would tap the topmost such object: the middle of its collider, if it or a child has one.
Vector2 TapPointOf(std::string_view name);

/// The active objects with their components, indented by depth.
std::string SceneOutline();

} // namespace fizzmere::drive
