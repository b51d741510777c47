/*
 * Rebuilds the links between cells from scratch whenever a cell has joined or left. The cells are
 * laid out in a map by position, the teleports are gathered by the position they lead to, and one
 * walk over the map then links each cell to its right and upper neighbours and to whatever feeds
 * it. Old links are all cleared before the first new one is set, because each link is written on
 * both of its ends.
 */
#include "board/rules/CellNeighborSystem.h"

#include "board/LogCategory.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Teleport.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

namespace fizzmere::board {

namespace {

struct ColumnsUpward
{
    // Sorts by column and then upward, so the map's next entry is the next cell up the same
    // column, even across a hole: (2, 1) is followed by (2, 4) if nothing lies between.
    bool operator()(Point a, Point b) const { return std::pair(a.x, a.y) < std::pair(b.x, b.y); }
};

using Grid = std::map<Point, Cell*, ColumnsUpward>;

struct TeleportCells
{
    struct Passage
    {
        Cell* entry;
        Teleport* teleport;
    };

    std::unordered_set<Point> entries;
    std::unordered_map<Point, Passage> byExit;
};

Grid LayOut(std::span<const Ref<Entity>> cells)
{
    Grid grid;
    for (const Ref<Entity>& entity : cells)
    {
        Cell& cell = entity->Get<Cell>();
        cell.ClearNeighbors();
        // The first cell at a position keeps it. A later one never enters the grid and so stays
        // without links.
        cell.isDuplicate = !grid.emplace(cell.Position(), &cell).second;
        if (cell.isDuplicate)
            runtime::Log::Error(LogCategory, "Ignoring a second cell at " + cell.Position().ToString());
    }
    return grid;
}

TeleportCells FindTeleportCells(std::span<const Ref<Entity>> cells)
{
    TeleportCells found;
    for (const Ref<Entity>& entity : cells)
    {
        Cell& cell = entity->Get<Cell>();
        Teleport* teleport = cell.FindInElements<Teleport>();
        if (!teleport || cell.isDuplicate)
            continue;
        // Only an accepted teleport makes its cell an entry. The cell of a rejected one still
        // feeds the cell below it as usual.
        if (found.byExit.try_emplace(teleport->Target(), TeleportCells::Passage{&cell, teleport}).second)
            found.entries.insert(cell.Position());
        else
            runtime::Log::Error(LogCategory, "Ignoring a second teleport to " + teleport->Target().ToString());
    }
    return found;
}

void LinkBeside(const Grid& grid, Cell& cell, Point direction)
{
    const auto other = grid.find(cell.Position() + direction);
    if (other == grid.end())
        return;
    cell.SetNeighbor(direction, &other->second->GetEntity());
    other->second->SetNeighbor(-direction, &cell.GetEntity());
}

/// `above` is the next cell up the column, across any hole, or null.
void LinkGravity(const TeleportCells& teleports, Cell& cell, Cell* above)
{
    // An exit is fed by its teleport instead of the cell above, and an entry does not feed the
    // cell below it. With a teleport at (0, 3) to (5, 6), pieces from (0, 3) go to (5, 6), and (0,
    // 2) gets nothing from above.
    if (const auto exit = teleports.byExit.find(cell.Position()); exit != teleports.byExit.end())
    {
        cell.SetGravityNeighbor(&exit->second.teleport->GetEntity(), true);
        exit->second.entry->SetGravityNeighbor(&cell.GetEntity(), false);
    }
    else if (above && !teleports.entries.contains(above->Position()))
    {
        cell.SetGravityNeighbor(&above->GetEntity(), true);
        above->SetGravityNeighbor(&cell.GetEntity(), false);
    }
}

} // namespace

void CellNeighborSystem::RefreshNeighbors(std::span<const Ref<Entity>> cells)
{
    const Grid grid = LayOut(cells);
    const TeleportCells teleports = FindTeleportCells(cells);
    for (auto place = grid.begin(); place != grid.end(); ++place)
    {
        const auto next = std::next(place);
        const bool sameColumn = next != grid.end() && next->first.x == place->first.x;
        LinkGravity(teleports, *place->second, sameColumn ? next->second : nullptr);
        LinkBeside(grid, *place->second, {1, 0});
        LinkBeside(grid, *place->second, {0, 1});
    }
}

void CellNeighborSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Cell, BoardPosition>();
}

void CellNeighborSystem::Update(float)
{
    if (std::exchange(isDirty, false))
        RefreshNeighbors(entities);
}

} // namespace fizzmere::board
