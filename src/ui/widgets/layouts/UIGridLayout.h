#pragma once

#include "ui/widgets/layouts/UILayout.h"

namespace fizzmere::ui {

/// Divides the element into equal cells and gives one to each active child, by name.
class UIGridLayout : public UILayout
{
public:
    int numColums = 3;

    /// An axis of 0 has no limit.
    Vector2 maxElementSize;

    /// Fills the grid backwards from the bottom right.
    bool rightAlign = false;

    /// Centres a last row that is not full.
    bool centerAlign = false;

    /// Shrinks the grid to cells of `maxElementSize`, this far apart.
    bool centerCells = false;
    float centerCellsPadding = 0;

    void Layout() override;

    static void Describe(TypeBuilder<UIGridLayout>& type);

private:
    /// Axis by axis, `maxElementSize` where it is set and else the fallback.
    Vector2 LimitOr(Vector2 fallback) const;
};

} // namespace fizzmere::ui
