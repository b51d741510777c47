#pragma once

#include "content/instantiator/Instantiator.h"

namespace fizzmere::ui {

class UIElement;

/// Places a UI template and makes it fill the element on the same object. An element without a size takes the
/// template's.
class UIInstantiator : public content::Instantiator
{
public:
    bool shouldStartDisabled = false;

    /// Adds the element if the object has none.
    Weak<UIElement> Element() const;
    Vector2 Size() const;
    void SetSize(Vector2 value);

    void CreateInstance() override;

    static void Describe(TypeBuilder<UIInstantiator>& type);
};

} // namespace fizzmere::ui
