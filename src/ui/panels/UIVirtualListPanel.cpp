/*
 * Shows a long list through a small pool of cells that pass from row to row as the view scrolls.
 * InitializeList fills the pool and leaves activeCells empty; each OnUpdate then works out the
 * rows in range, returns cells outside it to the pool and gives pooled cells to rows that have
 * none. A cell is held in one of the two lists, not both. Content y grows upwards, with row 0 at
 * the top.
 */
#include "ui/panels/UIVirtualListPanel.h"

#include "core/math/Scalar.h"

namespace fizzmere::ui {

void UIVirtualListPanel::InitializeList(const SceneObject& cellTemplate, int totalNumberOfCells,
                                        Weak<IVirtualListDataProvider> provider)
{
    activeCells.clear();
    pool.clear();
    totalCells = totalNumberOfCells;
    dataProvider = std::move(provider);
    cellHeight = GetElementSize(cellTemplate).y;

    BeginAdding();
    for (int row = 0; row < std::min(numberOfCellsInPool, totalCells); ++row)
    {
        const Weak<SceneObject> cell = pool.emplace_back(cellTemplate.Copy());
        AddToContent(GetElement(*cell));
        ActivateCell({row, cell});
    }
    EndAdding();
    SetTotalContentSize(TotalContentSize().x, cellHeight * static_cast<float>(totalCells));
    SetScroll({});

    // Out of sight, until the first frame gives them their rows.
    for (const Weak<SceneObject>& cell : pool)
        cell->SetLocalPosition({0, -5000, 0});
}

void UIVirtualListPanel::OnUpdate()
{
    UIListPanel::OnUpdate();

    const float centerY = -ScrollRoot()->LocalPosition().y;
    const int topIndex = Clamp(RowAt(centerY + Size().y / 2) - numberOfPreparedCells, 0, totalCells);
    const int bottomIndex = Clamp(RowAt(centerY - Size().y / 2) + numberOfPreparedCells, 0, totalCells);

    std::erase_if(activeCells, [&](const Cell& cell) {
        // A cell that was switched off elsewhere goes back too, so its row is filled afresh below.
        const bool stays = cell.index >= topIndex && cell.index <= bottomIndex && cell.sceneObject->IsActiveSelf();
        if (!stays)
            pool.push_back(cell.sceneObject);
        return !stays;
    });

    // When the pool runs dry the remaining rows stay empty, so it must cover the rows in sight
    // plus twice numberOfPreparedCells.
    for (int row = topIndex; row < bottomIndex && !pool.empty(); ++row)
    {
        if (std::ranges::find(activeCells, row, &Cell::index) != activeCells.end())
            continue;
        activeCells.push_back({row, pool.front()});
        pool.pop_front();
        ActivateCell(activeCells.back());
    }
}

void UIVirtualListPanel::OnDisabled()
{
    StopScrolling();
    activeCells.clear();
    pool.clear();
}

int UIVirtualListPanel::RowAt(float contentY) const
{
    // Inverts the placement in ActivateCell: with 100 rows of height 50, y 4750 gives 100 - 95 =
    // row 5. The result can equal totalCells, which is one past the last row.
    return totalCells - Clamp(RoundToInt(contentY / cellHeight), 0, totalCells);
}

void UIVirtualListPanel::ActivateCell(const Cell& cell)
{
    dataProvider->FillCellWithData(cell.index, *cell.sceneObject);
    const Vector2 size = GetElementSize(*cell.sceneObject);
    cell.sceneObject->SetLocalPosition({size.x / 2, size.y * (static_cast<float>(totalCells - cell.index) - 0.5f), 0});
    cell.sceneObject->SetActive(true);
}

} // namespace fizzmere::ui
