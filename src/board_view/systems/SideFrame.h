#pragma once

#include "board/rules/Point.h"
#include "core/math/Vector.h"

namespace fizzmere::board_view {

/// The axes of one side of a cell, so that one piece of drawing code serves all four.
/// The x axis leaves the cell through that side, and the y axis is a quarter turn to its left.
class SideFrame
{
public:
    /// The direction is an even one of CellSet's.
    SideFrame(board::Point cell, int direction);

    Vector2 Turn(Vector2 vector) const { return outward * vector.x + Vector2(-outward.y, outward.x) * vector.y; }

    /// From cells, measured from the cell's centre, to the board root's units.
    Vector3 ToRoot(Vector2 point) const;
    Vector2 ToRootVector(Vector2 vector) const;

private:
    Vector2 center;
    Vector2 outward;
};

} // namespace fizzmere::board_view
