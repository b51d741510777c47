/*
 * Plain arithmetic on sizes and cell centres, which the aspect and grid layouts call with no state
 * kept between calls.
 */
#include "ui/widgets/UIUtility.h"

#include <algorithm>

namespace fizzmere::ui::UIUtility {

Vector2 CorrectSizeToAspect(Vector2 currentSize, float wantedAspect, AspectCorrection correction)
{
    const float aspect = currentSize.y == 0 ? 0 : currentSize.x / currentSize.y;
    // The two corrections mirror each other: 200 by 100 with a wanted aspect of 1 keeps its height
    // for Fit, giving 100 by 100, and its width for Fill, giving 200 by 200.
    const bool keepsWidth = (aspect < wantedAspect) == (correction == AspectCorrection::Fit);
    return keepsWidth ? Vector2(currentSize.x, currentSize.x / wantedAspect)
                      : Vector2(currentSize.y * wantedAspect, currentSize.y);
}

std::vector<Vector3> GetPositionsForGridLayout(Vector2 cellSize, int rows, int columns, const Vector3& center,
                                               bool centerAligned)
{
    // Counted in cells, with y upwards: 2 rows of 3 columns start at (-1, 0.5), so that the cells
    // balance around `center`.
    const Vector2 firstCell = centerAligned ? Vector2(1 - columns, rows - 1) / 2.f : Vector2();
    std::vector<Vector3> positions;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            positions.push_back(center + Vector3(cellSize * (firstCell + Vector2(column, -row)), 0));
    return positions;
}

} // namespace fizzmere::ui::UIUtility
