#pragma once

#include "core/math/Rect.h"

#include <vector>

namespace fizzmere::ui {

enum class AspectCorrection
{
    Fit, ///< Shrink one side.
    Fill ///< Grow one side.
};

/// Aspect ratios and grids. Grids are listed row by row from the top left.
namespace UIUtility {

Vector2 CorrectSizeToAspect(Vector2 currentSize, float wantedAspect, AspectCorrection correction);
float FindScaleFactorToFit(Vector2 size, Vector2 sizeToFitInside, AspectCorrection correction);

// Each gives the size the screen's aspect: by its height, by its width, or by growing one of the two.
Vector2 AdjustHeightForScreenAspect(Vector2 size);
Vector2 AdjustWidthForScreenAspect(Vector2 size);
Vector2 AdjustSizeForScreenAspect(Vector2 size);

/// `center` is the middle of the grid when it is centre-aligned, else that of its first cell.
std::vector<Vector3> GetPositionsForGridLayout(Vector2 cellSize, int rows, int columns, const Vector3& center = {},
                                               bool centerAligned = true);
std::vector<Rect> GetRectsForGridLayout(const Vector3& center, Vector2 cellSize, int rows, int columns,
                                        bool centerAligned);

/// The first page is centred on the origin; the others follow to its right.
std::vector<Rect> GetPagedGridRects(int rowsInPage, int columnsInPage, Vector2 pageSize, int amount);

} // namespace UIUtility

} // namespace fizzmere::ui
