#pragma once

#include "core/math/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace fizzmere::ui {

class UIElement;

/// While enabled, replaces the anchor rules by which the UIElement on the same object places its children.
class UILayout : public Component
{
public:
    enum QueryFlags
    {
        AllChildren = 0,
        SortByName = 1,
        NoDisabled = 2
    };

    virtual void Layout() = 0;

    /// The direct children that have an element.
    virtual std::vector<Weak<UIElement>> GetChildElements(int queryFlags) const;

    static void Describe(TypeBuilder<UILayout>& type);

protected:
    /// The size of the element that is being laid out.
    Vector2 Size() const;
};

} // namespace fizzmere::ui
