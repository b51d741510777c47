/*
 * Converts points given relative to one side of a cell: they are turned to that side, scaled, and
 * then offset by the cell's centre.
 */
#include "board_view/systems/SideFrame.h"

#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/CellSet.h"

namespace fizzmere::board_view {

SideFrame::SideFrame(board::Point cell, int direction) : center(CameraSystem::LogicToVisual(cell))
{
    const board::Point step = CellSet::GetPositionFromDirection({0, 0}, direction);
    outward = Vector2(step.x, step.y);
}

Vector3 SideFrame::ToRoot(Vector2 point) const
{
    return {center + ToRootVector(point), 0};
}

Vector2 SideFrame::ToRootVector(Vector2 vector) const
{
    // Leaves the centre out, so this suits directions and sizes.
    return Turn(vector) * CameraSystem::SCALE;
}

} // namespace fizzmere::board_view
