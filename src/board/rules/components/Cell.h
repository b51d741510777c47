#pragma once

#include "board/ecs/Entity.h"
#include "board/rules/Point.h"
#include "board/rules/components/BoardPosition.h"
#include "core/object/Event.h"

#include <array>
#include <optional>
#include <vector>

namespace fizzmere::board {

/// A place on the board, with its links to other cells and the elements that stand in it.
class Cell : public LogicComponent<Cell>
{
public:
    /// Set on a cell that a broken level puts where another already is. The rules pass it over.
    bool isDuplicate = false;

    /// Throws for a direction that is longer than one step.
    static int PointToIndex(Point direction);

    Point Position() const { return GetEntity().Get<BoardPosition>().position; }

    Entity* GetNeighbor(Point direction) const { return GetNeighbor(PointToIndex(direction)); }
    Entity* GetNeighbor(int index) const { return At(neighbors, index).Get(); }
    Cell* GetNeighborCell(Point direction) const;
    void SetNeighbor(Point direction, Entity* cell);

    /// Up to four cell entities, as a range.
    struct NeighborList
    {
        std::array<Entity*, 4> cells{};
        int count = 0;

        Entity* const* begin() const { return cells.data(); }
        Entity* const* end() const { return cells.data() + count; }
    };

    /// The cell entities below, left, right and above, in that order, where there are any. Gathered at once: a
    /// regrouping asks for them at every piece.
    NeighborList Neighbors() const
    {
        NeighborList list;
        for (const int index : OrthogonalIndices)
        {
            if (Entity* neighbor = neighbors[static_cast<std::size_t>(index)].Get())
                list.cells[static_cast<std::size_t>(list.count++)] = neighbor;
        }
        return list;
    }

    /// Down, the cell entity that pieces fall into. Up, the one they come from or, at a teleport's exit, the teleport.
    Entity* GetGravityNeighbor(bool up) const { return gravityNeighbors[up].Get(); }
    void SetGravityNeighbor(Entity* neighbor, bool up)
    {
        gravityNeighbors[up] = neighbor;
        ++revision;
        Entity::NoteStandingChange();
    }

    /// The cell that pieces fall into from this one, or null.
    Cell* Downstream() const;

    void ClearNeighbors();

    /// In the order in which they came.
    const std::vector<Ref<CellElement>>& Elements() const { return elements; }
    void AddElement(CellElement& element);
    void RemoveElement(const CellElement& element);
    int CountElementsWithLayer(int layer) const;

    /// Counts the changes that may let an element fall into or out of the cell: its links, and elements leaving it.
    /// Each of them, and each element that comes, is also one of the entities' standing changes.
    unsigned Revision() const { return revision; }

    /// The T of the first element that has one, or null.
    template <class T>
    T* FindInElements() const;

private:
    static constexpr std::array OrthogonalIndices{1, 3, 5, 7};

    std::array<Weak<Entity>, 9> neighbors;
    std::array<Weak<Entity>, 2> gravityNeighbors;
    std::vector<Ref<CellElement>> elements;
    unsigned revision = 0;
};

/// Hears when an element's standing among the others of its cell changes: its layer, or its place in the cell. For
/// one that keeps the elements in that order and need not look again at those that nothing has changed.
class ElementOrderWatcher
{
public:
    virtual void ElementOrderChanged(Entity& element) = 0;

protected:
    ~ElementOrderWatcher() = default;
};

/// Hears when an element is put into another cell or taken off the board, before the element's event is raised. For
/// the rules' systems that hear of every element: a piece that joins and leaves them costs no subscriptions.
class CellWatcher
{
public:
    virtual void ElementMoved(CellElement& element) = 0;

protected:
    ~CellWatcher() = default;
};

/// Something that occupies a cell, or a rectangle of cells.
class CellElement : public LogicComponent<CellElement>
{
public:
    Event<CellElement&> CellChanged;

    Point size{1, 1};

    /// How many elements the cell already held when this one came.
    int Index() const { return index; }

    /// One at a time, or null. The watcher must take itself off before it goes.
    void SetOrderWatcher(ElementOrderWatcher* watcher) { orderWatcher = watcher; }

    /// Heard in the order in which they came, each once, a few at most. A watcher must take itself off before it goes.
    void AddCellWatcher(CellWatcher& watcher);
    void RemoveCellWatcher(const CellWatcher& watcher);

    bool IsMega() const { return size.x > 1 || size.y > 1; }

    /// For a large element, its lowest, leftmost cell. Null while the element is off the board.
    Cell* GetCell() const { return cell.Get(); }
    void SetCell(Cell* value);

    /// Visits the covered cells column by column, as far as the neighbour links reach.
    void IterateCells(const std::function<void(Cell&)>& visit) const;

    void Clone(const CellElement& source) override { size = source.size; }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override
    {
        CellChanged.RemoveAll();
        size = {1, 1};
        cell = nullptr;
        index = 0;
        orderWatcher = nullptr;
        cellWatchers = {};
        cellWatcherCount = 0;
    }

private:
    Weak<Cell> cell;
    int index = 0;
    ElementOrderWatcher* orderWatcher = nullptr;
    std::array<CellWatcher*, 4> cellWatchers{};
    int cellWatcherCount = 0;
};

/// Elements of different layers can share a cell, and do not block each other.
class CellLayer : public LogicComponent<CellLayer>
{
public:
    static constexpr int Contained = -1;
    static constexpr int Pieces = 0;

    int Layer() const { return layer; }
    void SetLayer(int value);

    /// One at a time, or null. The watcher must take itself off before it goes.
    void SetOrderWatcher(ElementOrderWatcher* watcher) { orderWatcher = watcher; }

    void Clone(const CellLayer& source) override { SetLayer(source.layer); }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override
    {
        layer = Pieces;
        orderWatcher = nullptr;
    }

private:
    int layer = Pieces;
    ElementOrderWatcher* orderWatcher = nullptr;
};

inline bool IsOnLayer(const Entity& entity, int layer)
{
    const auto* own = entity.GetComponent<CellLayer>();
    return own && own->Layer() == layer;
}

/// Marks an element that falls.
class Gravity : public LogicComponent<Gravity>
{
public:
    /// Where the element last found no room below, for the gravity system: while neither cell has changed since, it
    /// still has none. A wide element looks again every step.
    struct Rest
    {
        const Cell* cell = nullptr;
        unsigned cellRevision = 0;
        /// The cell below that blocked it; null when there was none.
        const Cell* below = nullptr;
        unsigned belowRevision = 0;
    };
    std::optional<Rest> rest;

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { rest.reset(); }
};

template <class T>
T* Cell::FindInElements() const
{
    for (const Ref<CellElement>& element : elements)
    {
        if (T* found = element->GetEntity().GetComponent<T>())
            return found;
    }
    return nullptr;
}

} // namespace fizzmere::board
