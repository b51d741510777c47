#pragma once

#include "core/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::ui {

/// Lets a button take taps through a view that covers it, until it is lowered again.
class RaisedButton
{
public:
    /// Moves the button's object, without its children, to the covering view's layer, and deepens its collider.
    RaisedButton(Weak<SceneObject> button, int layer);

    /// Harmless when it has been lowered already, or is gone.
    void Lower() const;

private:
    Weak<SceneObject> button;
    Vector3 colliderSize;
};

} // namespace fizzmere::ui
