/*
 * Sizes each child from the element's size and the child's own aspect, then puts it in the middle,
 * inactive children included.
 */
#include "ui/widgets/layouts/UIAspectLayout.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::ui {

void UIAspectLayout::Describe(TypeBuilder<UIAspectLayout>& type)
{
    type.Name("UIAspectLayout").Base<UILayout>().Field("correction", &UIAspectLayout::correction);
}

void UIAspectLayout::Layout()
{
    for (const auto& child : GetChildElements(AllChildren))
    {
        // A child with a zero side has no usable aspect, so it keeps its size and is only centred.
        if (const Vector2 size = child->Size(); size.x != 0 && size.y != 0)
            child->SetSize(UIUtility::CorrectSizeToAspect(Size(), size.x / size.y, correction));
        child->SetLocalPosition({});
    }
}

} // namespace fizzmere::ui
