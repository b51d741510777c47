#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere::ui {

/// Shows or hides a part of a view that its template may leave out; a part that is not there is passed over.
inline void SetActive(const Weak<SceneObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

} // namespace fizzmere::ui
