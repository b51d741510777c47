/*
 * Places children from the top left in one pass. A cursor holds the top-left corner of the next
 * child, and finishRow goes back over the row just filled to centre it before moving the cursor
 * down. Children that the step limit cuts off keep their old positions.
 */
#include "ui/widgets/layouts/UIFlowLayout.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"

#include <span>

namespace fizzmere::ui {
namespace {

/// Placing a child and breaking a row each take one.
constexpr int MaxSteps = 100;

} // namespace

void UIFlowLayout::Describe(TypeBuilder<UIFlowLayout>& type)
{
    type.Name("UIFlowLayout")
        .Base<UILayout>()
        .Field("center", &UIFlowLayout::center)
        .Field("centerY", &UIFlowLayout::centerY)
        .Field("padding", &UIFlowLayout::padding);
}

void UIFlowLayout::Layout()
{
    const auto children = GetChildElements(SortByName | NoDisabled);
    const Vector2 half = Size() / 2.f;
    const float rowStartX = padding.x - half.x;
    Vector2 cursor(rowStartX, half.y);
    float rowHeight = 0; // The tallest child of any row so far.
    std::size_t firstInRow = 0;
    std::size_t next = 0;

    const auto finishRow = [&] {
        // The cursor includes the gap after the last child, which balances the left inset. With a
        // width of 100, a padding of 10 and two children of 30, it stands at 40, so the row moves
        // by 5 and spans -35 to 35. For `centerY`, adding half the child's height cancels its own
        // offset, so the first row's centres land on 0.
        for (const auto& child : std::span(children).subspan(firstInRow, next - firstInRow))
            child->SetLocalPosition(child->LocalPosition() + Vector2(center ? (half.x - cursor.x) / 2 : 0,
                                                                     centerY ? child->Size().y / 2 - half.y : 0));
        firstInRow = next;
        cursor = {rowStartX, cursor.y - rowHeight - padding.y};
    };

    for (int step = 0; step < MaxSteps && next < children.size(); ++step)
    {
        const Vector2 size = children[next]->Size();
        // The second test lets a child wider than the element stand alone in a row. Without it,
        // such a child would break rows until the steps ran out.
        if (cursor.x + size.x > half.x && cursor.x != rowStartX)
        {
            finishRow();
            continue;
        }
        children[next++]->SetLocalPosition(cursor + Vector2(size.x, -size.y) / 2.f);
        rowHeight = std::max(rowHeight, size.y);
        cursor.x += size.x + padding.x;
    }
    if (next == children.size())
        finishRow();
}

} // namespace fizzmere::ui
