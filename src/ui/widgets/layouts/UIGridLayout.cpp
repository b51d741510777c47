/*
 * Works out the number of rows from the child count, takes the cell centres from UIUtility and
 * hands them out in order, sizing each child to its cell or to the limit if that is smaller.
 */
#include "ui/widgets/layouts/UIGridLayout.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIUtility.h"

namespace fizzmere::ui {

void UIGridLayout::Describe(TypeBuilder<UIGridLayout>& type)
{
    type.Name("UIGridLayout")
        .Base<UILayout>()
        .Field("numColums", &UIGridLayout::numColums)
        .Field("maxElementSize", &UIGridLayout::maxElementSize)
        .Field("rightAlign", &UIGridLayout::rightAlign)
        .Field("centerAlign", &UIGridLayout::centerAlign)
        .Field("centerCells", &UIGridLayout::centerCells)
        .Field("centerCellsPadding", &UIGridLayout::centerCellsPadding);
}

void UIGridLayout::Layout()
{
    const auto children = GetChildElements(SortByName | NoDisabled);
    const int count = static_cast<int>(children.size());
    // Raised to at least 1 and stored back, as it is a divisor below.
    const int columns = numColums = std::max(numColums, 1);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows. At least one row keeps the
    // cell height from being divided by zero when there are no children.
    const int rows = std::max((count + columns - 1) / columns, 1);
    const Vector2 cellCounts(columns, rows);

    Vector2 area = Size();
    // With 3 columns, a limit of 100 and a padding of 20, an area 400 wide shrinks to 300 + 40 =
    // 340. The outer minimum stops the grid from outgrowing the element.
    if (centerCells)
        area = glm::min(area, LimitOr(area / cellCounts) * cellCounts + centerCellsPadding * (cellCounts - 1.f));
    const Vector2 cell = area / cellCounts;
    const auto centers = UIUtility::GetPositionsForGridLayout(cell, rows, columns);

    const int emptyCells = rows * columns - count;
    for (int i = 0; i < count; ++i)
    {
        Vector2 position = centers[rightAlign ? rows * columns - 1 - i : i];
        // With 7 children in 3 columns, 2 cells are empty, so the last child moves right by one
        // cell to the middle. Filling from the right takes precedence over this.
        if (!rightAlign && centerAlign && i / columns == rows - 1)
            position.x += cell.x * static_cast<float>(emptyCells) / 2;
        children[i]->SetSize(glm::min(cell, LimitOr(cell)));
        children[i]->SetLocalPosition(position);
    }
}

Vector2 UIGridLayout::LimitOr(Vector2 fallback) const
{
    return {maxElementSize.x > 0 ? maxElementSize.x : fallback.x, maxElementSize.y > 0 ? maxElementSize.y : fallback.y};
}

} // namespace fizzmere::ui
