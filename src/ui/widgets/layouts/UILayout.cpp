/*
 * Gathers the children that the concrete layouts place, filtered and ordered by query flags, and
 * gives those layouts the size to work in.
 */
#include "ui/widgets/layouts/UILayout.h"

#include "core/text/Collation.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>

namespace fizzmere::ui {

void UILayout::Describe(TypeBuilder<UILayout>& type)
{
    type.Name("UILayout").Base<Component>().Abstract();
}

std::vector<Weak<UIElement>> UILayout::GetChildElements(int queryFlags) const
{
    std::vector<Weak<UIElement>> children;
    for (const Ref<SceneObject>& child : Owner()->ChildList())
        if (const auto element = GetElement(*child);
            element && (child->IsActiveInHierarchy() || !(queryFlags & NoDisabled)))
            children.push_back(element);

    if (queryFlags & SortByName)
        std::ranges::stable_sort(children, [](const Weak<UIElement>& a, const Weak<UIElement>& b) {
            return CompareInvariant(a->Owner()->Name(), b->Owner()->Name()) < 0;
        });
    return children;
}

Vector2 UILayout::Size() const
{
    return GetElementSize(*this);
}

} // namespace fizzmere::ui
