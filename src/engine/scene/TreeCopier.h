#pragma once

#include "core/types/ValueRef.h"
#include "engine/scene/SceneObject.h"

#include <unordered_map>

namespace fizzmere {

/// Makes the deep copies of SceneObject::Copy. Engine-internal.
class TreeCopier
{
public:
    /// The copy is a template, so no hook runs.
    static Ref<SceneObject> Copy(const SceneObject& original);

private:
    Ref<SceneObject> CopyStructure(const SceneObject& original);
    void CopyMembers(const Component& original, Component& copy);
    void Remap(ValueRef value);

    std::unordered_map<const Object*, Object*> counterparts;
    std::vector<std::pair<const Component*, Component*>> components;
};

} // namespace fizzmere
