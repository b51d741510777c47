/*
 * Stores cells without duplicates in a plain vector, searched from the front, and steps to
 * neighbours by direction number. Add and Remove raise a change flag that TakeChange reads and
 * lowers.
 */
#include "board_view/systems/CellSet.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fizzmere::board_view {

using board::Point;

Point CellSet::GetPositionFromDirection(Point cell, int direction)
{
    static constexpr std::array<Point, DirectionCount> directions{
        {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    // The remainder keeps the sign of a negative direction, hence the second round: -1 becomes 7,
    // and 9 becomes 1.
    return cell + directions[(direction % DirectionCount + DirectionCount) % DirectionCount];
}

void CellSet::Add(Point cell)
{
    if (!IsTileAtPosition(cell))
        cells.push_back(cell);
    // Raised even if the cell was already there.
    hasChanged = true;
}

void CellSet::Remove(Point cell)
{
    std::erase(cells, cell);
    hasChanged = true;
}

bool CellSet::IsTileAtPosition(Point cell) const
{
    return std::ranges::find(cells, cell) != cells.end();
}

CellSet CellSet::Surroundings() const
{
    CellSet around;
    for (const Point cell : cells)
    {
        for (int direction = 0; direction < DirectionCount; ++direction)
        {
            // Add drops repeats, so a position touching several cells enters once: two cells side
            // by side have 10 surroundings.
            if (!IsTileAtDirection(cell, direction))
                around.Add(GetPositionFromDirection(cell, direction));
        }
    }
    return around;
}

bool CellSet::TakeChange()
{
    return std::exchange(hasChanged, false);
}

} // namespace fizzmere::board_view
