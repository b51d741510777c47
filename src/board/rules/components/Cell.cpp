/*
 * Links cells to their neighbours and keeps each cell's element list in step with where the
 * elements stand. CellElement::SetCell drives a move: it takes the element out of its old cells,
 * changes the cell and index, enters the new cells, and only then tells the order watcher, the
 * cell watchers and the event's subscribers, so they find the lists already updated. Changes of
 * links, lists and layers are also reported through Entity::NoteStandingChange.
 */
#include "board/rules/components/Cell.h"

#include "board/rules/components/BoardPosition.h"
#include "core/Error.h"

#include <algorithm>
#include <utility>

namespace fizzmere::board {

int Cell::PointToIndex(Point direction)
{
    if (direction.x < -1 || direction.x > 1 || direction.y < -1 || direction.y > 1)
        throw Error(ErrorKind::Argument, "direction must be within the range -1..1");
    // Maps the 3 by 3 block row by row from the lowest: (0, -1) gives 1, (-1, 0) gives 3, the cell
    // itself 4, (0, 1) gives 7. OrthogonalIndices relies on this numbering.
    return direction.x + 3 * direction.y + 4;
}

Cell* Cell::GetNeighborCell(Point direction) const
{
    const Entity* neighbor = GetNeighbor(direction);
    return neighbor ? neighbor->GetComponent<Cell>() : nullptr;
}

void Cell::SetNeighbor(Point direction, Entity* cell)
{
    neighbors[PointToIndex(direction)] = cell;
    ++revision;
    Entity::NoteStandingChange();
}

Cell* Cell::Downstream() const
{
    const Entity* below = GetGravityNeighbor(false);
    return below ? below->GetComponent<Cell>() : nullptr;
}

void Cell::ClearNeighbors()
{
    neighbors = {};
    gravityNeighbors = {};
    ++revision;
    Entity::NoteStandingChange();
}

void Cell::AddElement(CellElement& element)
{
    elements.emplace_back(&element);
    Entity::NoteStandingChange();
}

void Cell::RemoveElement(const CellElement& element)
{
    const auto found = std::ranges::find(elements, &element, &Ref<CellElement>::Get);
    if (found != elements.end())
    {
        elements.erase(found);
        ++revision;
        Entity::NoteStandingChange();
    }
}

int Cell::CountElementsWithLayer(int layer) const
{
    return static_cast<int>(std::ranges::count_if(
        elements, [layer](const Ref<CellElement>& element) { return IsOnLayer(element->GetEntity(), layer); }));
}

void CellElement::SetCell(Cell* value)
{
    if (value == cell.Get())
        return;

    // The cells' lists hold strong references, so leaving the old cell could otherwise drop the
    // last one in the middle of the move.
    const Ref<CellElement> keepAlive = this;
    Entity::NoteStandingChange();
    // Most elements cover one cell, and most moves are theirs.
    if (IsMega())
        IterateCells([this](Cell& covered) { covered.RemoveElement(*this); });
    else if (Cell* left = cell.Get())
        left->RemoveElement(*this);
    // IterateCells starts from this field, so it may change only after the old cells are left and
    // before the new ones are entered.
    cell = value;
    if (Entity* owner = EntityOrNull())
        owner->PlaceChanged();
    const int before = index;
    // Read before the element is added, so it does not count itself: in a cell that holds two, it
    // becomes 2. It stays as it is when the element leaves the board.
    if (value)
        index = static_cast<int>(value->Elements().size());
    if (IsMega())
        IterateCells([this](Cell& covered) { covered.AddElement(*this); });
    else if (value)
        value->AddElement(*this);
    if (orderWatcher && index != before)
        orderWatcher->ElementOrderChanged(GetEntity());
    for (int i = 0; i < cellWatcherCount; ++i)
        cellWatchers[static_cast<std::size_t>(i)]->ElementMoved(*this);
    CellChanged.Raise(*this);
}

void CellElement::AddCellWatcher(CellWatcher& watcher)
{
    if (cellWatcherCount == std::ssize(cellWatchers))
        throw Error(ErrorKind::InvalidOperation, "a cell element has no room for another watcher");
    cellWatchers[static_cast<std::size_t>(cellWatcherCount++)] = &watcher;
}

void CellElement::RemoveCellWatcher(const CellWatcher& watcher)
{
    const auto begin = cellWatchers.begin();
    const auto end = begin + cellWatcherCount;
    const auto found = std::find(begin, end, &watcher);
    if (found == end)
        return;
    // Closing the gap keeps the others in order: taking B from A, B, C leaves A, C.
    std::move(found + 1, end, found);
    cellWatchers[static_cast<std::size_t>(--cellWatcherCount)] = nullptr;
}

void CellLayer::SetLayer(int value)
{
    if (std::exchange(layer, value) == value)
        return;
    Entity::NoteStandingChange();
    if (orderWatcher)
        orderWatcher->ElementOrderChanged(GetEntity());
}

void CellElement::IterateCells(const std::function<void(Cell&)>& visit) const
{
    const Point extent = IsMega() ? size : Point(1, 1);
    Cell* bottom = cell.Get();
    // A missing neighbour in the bottom row ends the walk; one higher up ends only its column.
    for (int column = 0; bottom && column < extent.x; ++column, bottom = bottom->GetNeighborCell({1, 0}))
    {
        Cell* covered = bottom;
        for (int row = 0; covered && row < extent.y; ++row, covered = covered->GetNeighborCell({0, 1}))
            visit(*covered);
    }
}

} // namespace fizzmere::board
