#pragma once

#include "board/ecs/System.h"
#include "core/math/Vector.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace fizzmere::board_view {

/// The route on which the pieces of one column fall, through any teleports.
///
/// A coordinate measures the way from the top cell, in cells. Below 0 it lies above the board.
class GravityPath
{
public:
    struct Placement
    {
        Vector2 position;

        /// From 0 to 1 inside a teleport. A negative one is the size of a piece that is still appearing, negated.
        float scale = 1;
    };

    /// The cells from the top; there must be at least one.
    explicit GravityPath(const std::vector<const board::Cell*>& cells);

    /// Nothing for a cell of another path.
    std::optional<float> GetCellPosition(const board::Cell& cell) const;
    Placement Get2DCoord(float coordinate) const;

private:
    struct LocationPath
    {
        Vector2 start;
        Vector2 end;
        float startPosition = 0;
        float endPosition = 0;
        float startScale = 1;
        float endScale = 1;
    };

    Placement AboveHead(float coordinate) const;

    std::vector<LocationPath> locationPaths;
    std::unordered_map<const board::Cell*, float> cellToPosition;
};

/// Knows the path of every cell, and works them out again when cells have come or gone.
class GravityPathSystem : public board::System
{
public:
    /// Null for a cell that has not joined.
    std::shared_ptr<const GravityPath> GetPath(const board::Cell& cell);

    void SetComponentTypes(board::ComponentList& types) override;
    void EntityAdded(board::Entity&) override { isDirty = true; }
    void EntityRemoved(board::Entity&) override { isDirty = true; }

private:
    void CalculatePaths();
    void AddPathFrom(const board::Cell& head);

    std::unordered_map<const board::Cell*, std::shared_ptr<const GravityPath>> paths;
    bool isDirty = false;
};

} // namespace fizzmere::board_view
