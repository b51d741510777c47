#pragma once

#include "ui/panels/UIListPanel.h"

#include <deque>

// Long scrolling lists that make only the rows in sight.

namespace fizzmere::ui {

class IVirtualListDataProvider : public virtual Object
{
public:
    virtual void FillCellWithData(int row, SceneObject& cell) = 0;
};

/// A long vertical list of equal rows, shown with a few cells that are filled again as rows come into range.
/// Row 0 is the top one. Disabling the panel forgets the cells, so initialize it each time its view shows.
class UIVirtualListPanel : public UIListPanel
{
public:
    int numberOfCellsInPool = 30;

    /// The rows that are kept filled above and below those in sight.
    int numberOfPreparedCells = 5;

    /// Opens on the last rows. The provider is usually the view, so it is not kept alive.
    void InitializeList(const SceneObject& cellTemplate, int totalNumberOfCells,
                        Weak<IVirtualListDataProvider> provider);

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    struct Cell
    {
        int index = 0;
        Weak<SceneObject> sceneObject;
    };

    int RowAt(float contentY) const;
    void ActivateCell(const Cell& cell);

    std::vector<Cell> activeCells;
    std::deque<Weak<SceneObject>> pool;
    Weak<IVirtualListDataProvider> dataProvider;
    int totalCells = 0;
    float cellHeight = 0;
};

} // namespace fizzmere::ui
