#include "board_view/animation/UIKeepAspectLayout.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

void UIKeepAspectLayout::Describe(TypeBuilder<UIKeepAspectLayout>& type)
{
    type.Name("UIKeepAspectLayout").Base<ui::UILayout>();
}

void UIKeepAspectLayout::Layout()
{
    const float height = Size().y;
    for (const Weak<ui::UIElement>& child : GetChildElements(AllChildren))
    {
        const Vector2 size = child->Size();
        child->SetSize({size.y == 0 ? 0 : height * size.x / size.y, height});
        child->SetLocalPosition({});
    }
}

} // namespace fizzmere::board_view
