#pragma once

#include "board/rules/Point.h"

#include <vector>

namespace fizzmere::board_view {

/// The cells that a shape on the board covers, in the order in which they came.
class CellSet
{
public:
    /// Directions count clockwise in eighths of a turn, from 0 for right, so the even ones are the sides.
    static constexpr int DirectionCount = 8;

    /// Any integer is a direction.
    static board::Point GetPositionFromDirection(board::Point cell, int direction);

    void Add(board::Point cell);
    void Remove(board::Point cell);
    bool IsTileAtPosition(board::Point cell) const;
    bool IsTileAtDirection(board::Point cell, int direction) const
    {
        return IsTileAtPosition(GetPositionFromDirection(cell, direction));
    }

    /// The positions outside the set that touch it, at a side or a corner.
    CellSet Surroundings() const;

    /// Whether anything was added or removed since the last call.
    bool TakeChange();

    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }

private:
    std::vector<board::Point> cells;
    bool hasChanged = false;
};

} // namespace fizzmere::board_view
