#pragma once

#include "engine/scene/SceneObject.h"

// Widgets whose look the game adds to with a second component.

namespace fizzmere::ui {

class IExtensibleVisual : public virtual Object
{};

/// A widget whose look a second component of its object may add to.
template <class T>
class ExtensibleVisual : public Component, public IExtensibleVisual
{
public:
    /// Empty when the object has none.
    Weak<T> Extension() const { return Owner()->template GetComponent<T>(); }
};

} // namespace fizzmere::ui
