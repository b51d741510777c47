/*
 * Lays the items out in equal cells that fill the panel, by columns and rows.
 */
#include "ui/panels/UIGridPanel.h"

#include "core/Error.h"

namespace fizzmere::ui {

namespace {

// The cells and the gaps between them fill the length: 320 with 3 cells and padding 10 gives 100,
// and 3 * 100 + 2 * 10 is 320.
float CellLength(float panelLength, int count, float padding)
{
    return (panelLength + padding) / static_cast<float>(count) - padding;
}

} // namespace

void UIGridPanel::ArrangeItems()
{
    const bool isVertical = scrollAxis == ScrollAxis::Vertical;
    if (items.empty())
        return;
    // Zero rows is allowed when scrolling vertically, where the first item's proportions set the
    // height; otherwise the row count is a divisor below.
    if (showNumColumns < 1 || showNumRows < (isVertical ? 0 : 1))
        throw Error(ErrorKind::InvalidOperation, "The grid " + Owner()->Path() + " has no columns or no rows");

    const float width = CellLength(Size().x, showNumColumns, paddingX);
    const Vector2 firstSize = items.front()->Size();
    const Vector2 size(width, showNumRows > 0 ? CellLength(Size().y, showNumRows, paddingY)
                                              : width * firstSize.y / firstSize.x);

    // Item 4 of a vertical grid with 3 columns gets column 1, row 1.
    for (int i = 0; const Weak<UIElement>& item : items)
    {
        const Vector2 slot =
            isVertical ? Vector2(i % showNumColumns, i / showNumColumns) : Vector2(i / showNumRows, i % showNumRows);
        const Vector2 position = size / 2.0f + slot * (size + Vector2(paddingX, paddingY));
        item->Owner()->SetActive(true);
        Adopt(*item);
        item->SetSize(size);
        item->Owner()->SetLocalScale(Vector3(1));
        item->Owner()->SetLocalPosition({position.x, isVertical && startFromTop ? -position.y : position.y, 0});
        ++i;
    }
    CalculateContentSize();
}

void UIGridPanel::DestroyAllContent()
{
    UIListPanelBase::DestroyAllContent();
    // A later ArrangeItems then returns at its empty check.
    items.clear();
}

} // namespace fizzmere::ui
