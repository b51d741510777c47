#pragma once

#include "engine/scene/SceneObject.h"

#include <optional>

namespace fizzmere::drive {

/// The active objects that have this name or a component of this class. "A/B" finds a B anywhere below an A.
std::vector<Weak<SceneObject>> FindActive(std::string_view name);

/// Where the topmost camera that shows the object sees the middle of its collider, or of the object if it has none;
/// nothing if no camera shows it. `cameraDepth`, if given, receives that camera's depth.
std::optional<Vector2> ScreenPointOf(const SceneObject& object, std::optional<float>* cameraDepth = nullptr);

/// Where a finger would tap the topmost such object: the middle of its collider, if it or a child has one.
Vector2 TapPointOf(std::string_view name);

/// The active objects with their components, indented by depth.
std::string SceneOutline();

} // namespace fizzmere::drive
