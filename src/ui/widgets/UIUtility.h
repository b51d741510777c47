#pragma once

#include "core/math/Rect.h"

#include <vector>

// Placing widgets in grids and fitting them to the screen's shape.

namespace fizzmere::ui {

enum class AspectCorrection
{
    Fit, ///< Shrink one side.
    Fill ///< Grow one side.
};

/// Aspect ratios and grids. Grids are listed row by row from the top left.
namespace UIUtility {

Vector2 CorrectSizeToAspect(Vector2 currentSize, float wantedAspect, AspectCorrection correction);

/// `center` is the middle of the grid when it is centre-aligned, else that of its first cell.
std::vector<Vector3> GetPositionsForGridLayout(Vector2 cellSize, int rows, int columns, const Vector3& center = {},
                                               bool centerAligned = true);

} // namespace UIUtility

} // namespace fizzmere::ui
