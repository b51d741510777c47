#pragma once

#include "core/object/Ref.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::ui {

/// Calls a function from the next frame on, again and again, until its owner is destroyed.
struct UISafeTimer
{
    /// Each call starts a loop of its own, which does not need this record.
    void Run() const;

    Weak<SceneObject> owner;
    std::function<void()> method;
    float interval = 1;
};

} // namespace fizzmere::ui
