#include "ui/widgets/UIUtility.h"

#include "core/Error.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace fizzmere::ui::UIUtility {
namespace {

float ScreenHeightOverWidth()
{
    return Screen::Size().y / Screen::Size().x;
}

} // namespace

Vector2 CorrectSizeToAspect(Vector2 currentSize, float wantedAspect, AspectCorrection correction)
{
    const float aspect = currentSize.y == 0 ? 0 : currentSize.x / currentSize.y;
    const bool keepsWidth = (aspect < wantedAspect) == (correction == AspectCorrection::Fit);
    return keepsWidth ? Vector2(currentSize.x, currentSize.x / wantedAspect)
                      : Vector2(currentSize.y * wantedAspect, currentSize.y);
}

float FindScaleFactorToFit(Vector2 size, Vector2 sizeToFitInside, AspectCorrection correction)
{
    const Vector2 scale = sizeToFitInside / size;
    return correction == AspectCorrection::Fit ? std::min(scale.x, scale.y) : std::max(scale.x, scale.y);
}

Vector2 AdjustHeightForScreenAspect(Vector2 size)
{
    if (size.x <= 0 || size.y / size.x == ScreenHeightOverWidth())
        return size;
    return {size.x, size.x * ScreenHeightOverWidth()};
}

Vector2 AdjustWidthForScreenAspect(Vector2 size)
{
    if (size.y <= 0 || size.y / size.x == ScreenHeightOverWidth())
        return size;
    return {size.y / ScreenHeightOverWidth(), size.y};
}

Vector2 AdjustSizeForScreenAspect(Vector2 size)
{
    if (size.x <= 0)
        return size;
    return ScreenHeightOverWidth() > size.y / size.x ? AdjustHeightForScreenAspect(size)
                                                     : AdjustWidthForScreenAspect(size);
}

std::vector<Vector3> GetPositionsForGridLayout(Vector2 cellSize, int rows, int columns, const Vector3& center,
                                               bool centerAligned)
{
    const Vector2 firstCell = centerAligned ? Vector2(1 - columns, rows - 1) / 2.f : Vector2();
    std::vector<Vector3> positions;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            positions.push_back(center + Vector3(cellSize * (firstCell + Vector2(column, -row)), 0));
    return positions;
}

std::vector<Rect> GetRectsForGridLayout(const Vector3& center, Vector2 cellSize, int rows, int columns,
                                        bool centerAligned)
{
    std::vector<Rect> rects;
    for (const Vector3& position : GetPositionsForGridLayout(cellSize, rows, columns, center, centerAligned))
        rects.push_back(Rect::FromCenter(position, cellSize));
    return rects;
}

std::vector<Rect> GetPagedGridRects(int rowsInPage, int columnsInPage, Vector2 pageSize, int amount)
{
    if (amount > 0 && (rowsInPage < 1 || columnsInPage < 1))
        throw Error(ErrorKind::ArgumentOutOfRange, "A page needs at least one row and one column");

    const Vector2 cell = pageSize / Vector2(columnsInPage, rowsInPage);
    const int cellsInPage = rowsInPage * columnsInPage;
    std::vector<Rect> rects;
    for (int item = 0; item < amount; ++item)
    {
        const int page = item / cellsInPage;
        const int row = item % cellsInPage / columnsInPage;
        const int column = item % columnsInPage;
        const Vector2 pageTopLeft = pageSize * Vector2(page - 0.5f, 0.5f);
        rects.push_back(Rect::FromPosition(pageTopLeft + cell * Vector2(column, -row - 1), cell));
    }
    return rects;
}

} // namespace fizzmere::ui::UIUtility
