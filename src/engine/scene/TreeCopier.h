#pragma once

#include "core/types/ValueRef.h"
#include "engine/scene/SceneObject.h"

#include <vector>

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

    /// The copy of each object and component of the original, in a list that is sorted once the structure is made:
    /// a board's pooled pieces are copied a hundred at a time, and a map would allocate for each entry.
    std::vector<std::pair<const Object*, Object*>> counterparts;
    std::vector<std::pair<const Component*, Component*>> components;
};

} // namespace fizzmere
