/*
 * Stacks the children from the top edge first, adding up their height, then moves the whole stack
 * down for the alignment and widens each child. Two passes are needed because the leftover height
 * is known only after the first.
 */
#include "ui/widgets/layouts/UIVerticalLayout.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::ui {
namespace {

constexpr std::size_t MaxStackedChildren = 100;

} // namespace

void UIVerticalLayout::Describe(TypeBuilder<UIVerticalLayout>& type)
{
    type.Name("UIVerticalLayout")
        .Base<UILayout>()
        .Field("alignment", &UIVerticalLayout::alignment)
        .Field("spacing", &UIVerticalLayout::spacing);
}

void UIVerticalLayout::Layout()
{
    const auto children = GetChildElements(SortByName | NoDisabled);
    const Vector2 area = Size();

    float stackHeight = 0;
    for (std::size_t i = 0; i < std::min(children.size(), MaxStackedChildren); ++i)
    {
        const float height = children[i]->Size().y;
        stackHeight += (i > 0 ? spacing : 0) + height;
        // Half the child's height turns its bottom edge into its centre. In an area 100 high with
        // a spacing of 10, heights of 20 and 30 land at 40 and 5.
        children[i]->SetLocalPosition({0, area.y / 2 - stackHeight + height / 2});
    }

    // The share of the leftover height that goes above the stack. A stack of 60 in 100 moves down
    // by 40 for Bottom and by 20 for Center.
    const float shareAbove = alignment == VAlignment::Bottom ? 1 : alignment == VAlignment::Center ? 0.5f : 0;
    for (const auto& child : children)
    {
        child->SetLocalPosition(child->LocalPosition() - Vector2(0, (area.y - stackHeight) * shareAbove));
        child->SetSizeAndDoLayout({area.x, child->Size().y});
    }
}

} // namespace fizzmere::ui
