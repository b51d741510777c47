#pragma once

#include "board_view/systems/CellMeshSystem.h"

#include <tuple>

namespace fizzmere::board_view {

/// The frame around the board: a slightly uneven strip along every open side of a cell, with caps at the corners.
///
/// The texture shows a whole frame, a quarter of its size thick, with the four inside corners in its middle.
class BoardEdge : public CellMeshSystem
{
public:
    static void Describe(TypeBuilder<BoardEdge>& type);

    // Widths are in cells.
    float edgeSize = 0.1f;
    int subDivisions = 10;
    float maxRandomWidth = 0.02f;

    /// Lowers the mesh by this many root units, and moves this many cells of width from the top strips to the bottom
    /// ones.
    float globalOffset = 0;
    float transformOffsetY = 0;

private:
    void Step(float dt) override;
    void AddSide(Mesh& frame, board::Point cell, int direction) const;

    std::tuple<float, int, float, float> builtSettings;
};

} // namespace fizzmere::board_view
