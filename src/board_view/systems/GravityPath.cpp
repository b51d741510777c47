/*
 * Joins cells linked by gravity into paths and tells where, and how large, a piece at a given
 * coordinate is drawn. The system starts at each cell with nothing above it, follows the links
 * down and shares one path among the cells of that chain. Changes only mark the paths as stale;
 * the next GetPath rebuilds them all.
 */
#include "board_view/systems/GravityPath.h"

#include "board/rules/components/Cell.h"
#include "board_view/systems/CameraSystem.h"
#include "core/math/Scalar.h"

#include <algorithm>

namespace fizzmere::board_view {

using namespace board;

namespace {

const Vector2 oneCellUp(0, CameraSystem::SCALE);

/// Not quite nothing, so that the sign still marks a piece as appearing.
constexpr float SmallestSize = 0.0002f;

/// The exit of a teleport links up to the teleport, not to the cell that holds it.
bool IsTeleport(const Cell& from, const Cell& to)
{
    return to.GetGravityNeighbor(true) != &from.GetEntity();
}

} // namespace

GravityPath::GravityPath(const std::vector<const Cell*>& cells)
{
    const Vector2 head = CameraSystem::LogicToVisual(cells.front()->Position());
    // The first segment starts as a point at the head. Straight steps stretch the last segment, so
    // a run without teleports stays one segment.
    locationPaths.push_back({head, head});
    cellToPosition[cells.front()] = 0;

    for (std::size_t i = 1; i < cells.size(); ++i)
    {
        const Vector2 from = locationPaths.back().end;
        const Vector2 to = CameraSystem::LogicToVisual(cells[i]->Position());
        const float start = locationPaths.back().endPosition;
        if (IsTeleport(*cells[i - 1], *cells[i]))
        {
            // A teleport takes one unit of the coordinate. From a cell at 2, the piece sinks a
            // full cell and shrinks to nothing by 2.5, then drops half a cell into the exit and is
            // full-sized at 3.
            locationPaths.push_back({from, from - oneCellUp, start, start + 0.5f, 1, 0});
            locationPaths.push_back({to + oneCellUp / 2.0f, to, start + 0.5f, start + 1, 0, 1});
            // A new point for the cells below to stretch; without it they would stretch the
            // segment in which the piece grows.
            locationPaths.push_back({to, to, start + 1, start + 1});
        }
        else
        {
            locationPaths.back().end = to;
            // Counts rows, not cells in the list: a step over a gap of one row adds 2.
            locationPaths.back().endPosition += (from.y - to.y) / CameraSystem::SCALE;
        }
        cellToPosition[cells[i]] = locationPaths.back().endPosition;
    }
}

std::optional<float> GravityPath::GetCellPosition(const Cell& cell) const
{
    const auto found = cellToPosition.find(&cell);
    return found == cellToPosition.end() ? std::nullopt : std::optional(found->second);
}

GravityPath::Placement GravityPath::Get2DCoord(float coordinate) const
{
    if (coordinate < 0)
        return AboveHead(coordinate);

    for (const LocationPath& segment : locationPaths)
    {
        // Segments lie in rising order, so on a shared border the earlier one answers.
        if (coordinate > segment.endPosition)
            continue;
        const float t = InverseLerp(segment.startPosition, segment.endPosition, coordinate);
        return {Lerp(segment.start, segment.end, t), Lerp(segment.startScale, segment.endScale, t)};
    }
    // Past the end, a piece rests on the last cell at full size.
    return {locationPaths.back().end};
}

GravityPath::Placement GravityPath::AboveHead(float coordinate) const
{
    // A piece grows to its full size over the upper half of the cell above the head.
    const float size = Clamp01(coordinate + 1) * (2 - SmallestSize) + SmallestSize;
    // The size is 0.0002 at -1, about 0.5 at -0.75 and 1 from about -0.5 on. Further up than -1,
    // the piece waits one cell above the head.
    return {locationPaths.front().start + oneCellUp * Clamp01(-coordinate), -std::min(size, 1.0f)};
}

std::shared_ptr<const GravityPath> GravityPathSystem::GetPath(const Cell& cell)
{
    // However many cells came or went, one rebuild serves them all. A path handed out earlier
    // lives on with its holder but is not updated.
    if (std::exchange(isDirty, false))
        CalculatePaths();
    const auto found = paths.find(&cell);
    return found == paths.end() ? nullptr : found->second;
}

void GravityPathSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Cell, BoardPosition>();
}

void GravityPathSystem::CalculatePaths()
{
    paths.clear();
    for (const Ref<Entity>& entity : entities)
    {
        // A teleport's exit has a neighbour above, so it joins the path of its teleport instead of
        // starting one.
        if (const auto& cell = entity->Get<Cell>(); !cell.GetGravityNeighbor(true))
            AddPathFrom(cell);
    }
}

void GravityPathSystem::AddPathFrom(const Cell& head)
{
    std::vector<const Cell*> cells;
    // The links must end in null for this loop to end.
    for (const Cell* cell = &head; cell; cell = cell->Downstream())
        cells.push_back(cell);

    const auto path = std::make_shared<const GravityPath>(cells);
    for (const Cell* cell : cells)
        paths[cell] = path;
}

} // namespace fizzmere::board_view
