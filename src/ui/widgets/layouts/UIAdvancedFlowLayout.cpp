/*
 * Flows children into rows in two passes. The first measures centres from the starting corner as
 * if the flow ran right and down, breaking a row when the next child would not fit; the second
 * shifts them for vertical centring and mirrors them into the element's local space. One set of
 * arithmetic thereby serves all alignments.
 */
#include "ui/widgets/layouts/UIAdvancedFlowLayout.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"

#include <span>

namespace fizzmere::ui {

void UIAdvancedFlowLayout::Describe(TypeBuilder<UIAdvancedFlowLayout>& type)
{
    type.Name("UIAdvancedFlowLayout")
        .Base<UILayout>()
        .Field("horizontalAlignment", &UIAdvancedFlowLayout::horizontalAlignment)
        .Field("verticalAlignment", &UIAdvancedFlowLayout::verticalAlignment)
        .Field("horizontalSpacing", &UIAdvancedFlowLayout::horizontalSpacing)
        .Field("verticalSpacing", &UIAdvancedFlowLayout::verticalSpacing)
        .Field("layoutPadding", &UIAdvancedFlowLayout::layoutPadding);
}

void UIAdvancedFlowLayout::Layout()
{
    const auto children = GetChildElements(NoDisabled);
    const Vector2 area = Size() - 2.f * layoutPadding;

    // Centres are measured from the corner where the flow starts, in the directions in which it runs.
    std::vector<Vector2> centers;
    Vector2 cursor;
    float rowHeight = 0;
    std::size_t firstInRow = 0;

    // The cursor stands one spacing past the last child, so that is taken off first. In an area
    // 100 wide, two children of 30 with a spacing of 10 leave the cursor at 80; they use 70, and
    // each moves by 15.
    const auto centerRow = [&] {
        if (horizontalAlignment == Alignment::Center)
            for (Vector2& center : std::span(centers).subspan(firstInRow))
                center.x += (area.x - (cursor.x - horizontalSpacing)) / 2;
    };
    // Moves down by the tallest child of the finished row and resets that height for the next one.
    const auto startRow = [&] {
        cursor = {0, cursor.y + std::exchange(rowHeight, 0) + verticalSpacing};
        firstInRow = centers.size();
    };

    for (const auto& child : children)
    {
        const Vector2 size = child->Size();
        // Wider than the whole element and first in its row: it is placed without a break before
        // it, and the row is closed straight after it.
        const bool takesWholeRow = cursor.x == 0 && size.x > Size().x;
        if (!takesWholeRow && cursor.x + size.x > area.x)
        {
            centerRow();
            startRow();
        }
        centers.push_back(cursor + size / 2.f);
        cursor.x += size.x + horizontalSpacing;
        rowHeight = std::max(rowHeight, size.y);
        if (takesWholeRow)
            startRow();
    }
    centerRow();

    // The flow is as high as the last row's offset plus that row's height. Two rows of 20 with a
    // spacing of 10 take 50, so an area 100 high moves them by 25.
    const Vector2 shift(0, verticalAlignment == VAlignment::Center ? (area.y - cursor.y - rowHeight) / 2 : 0);
    const Vector2 direction(horizontalAlignment == Alignment::Right ? -1 : 1,
                            verticalAlignment == VAlignment::Bottom ? 1 : -1);
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetLocalPosition((centers[i] + shift - area / 2.f) * direction);
}

} // namespace fizzmere::ui
