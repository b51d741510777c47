#pragma once

#include "engine/scene/SceneObject.h"

#include <string>

namespace fizzmere::runtime::SceneObjectHierarchy {

/// The object's path in double quotes, for messages.
inline std::string GetHierarchyPath(const SceneObject& object)
{
    return '"' + object.Path() + '"';
}

inline std::string GetPathFromComponent(const Component& component)
{
    return component.Owner()->Path();
}

} // namespace fizzmere::runtime::SceneObjectHierarchy
