/*
 * Builds the frame mesh from the set of cells, and only when the cells or the shape settings have
 * changed. Step goes through the open sides of each cell, and AddSide adds a strip for each, plus
 * a cap where a corner starts. Even directions are the four sides and odd ones the diagonals
 * between them, so the neighbours of a direction tell what kind of corner lies at each end.
 */
#include "board_view/systems/BoardEdge.h"

#include "board_view/systems/SideFrame.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/time/Random.h"

namespace fizzmere::board_view {

namespace {

/// In texture units.
constexpr float CornerSize = 0.25f;
constexpr float InnerMargin = 0.005f;

// Directions count eighths of a turn clockwise from the right, which makes 2 down and 6 up.
constexpr int Down = 2;
constexpr int Up = 6;

// The corners are counted from `first`. Callers pass the vertex count before adding the vertices
// meant, so the indices point at vertices still to come.
void AddTriangles(Mesh& mesh, int first, std::initializer_list<int> corners)
{
    for (const int corner : corners)
        mesh.Triangles().push_back(first + corner);
}

} // namespace

void BoardEdge::Describe(TypeBuilder<BoardEdge>& type)
{
    type.Name("BoardEdge")
        .Base<CellMeshSystem>()
        .Field("edgeSize", &BoardEdge::edgeSize)
        .Field("subDivisions", &BoardEdge::subDivisions)
        .Field("maxRandomWidth", &BoardEdge::maxRandomWidth)
        .Field("globalOffset", &BoardEdge::globalOffset)
        .Field("transformOffsetY", &BoardEdge::transformOffsetY);
}

void BoardEdge::Step(float)
{
    const std::tuple settings(edgeSize, subDivisions, maxRandomWidth, globalOffset);
    // The settings are compared on a line of their own, so that they are stored even when the
    // cells have changed as well. One rebuild then answers both changes.
    const bool haveSettingsChanged = std::exchange(builtSettings, settings) != settings;
    if (!cellPoints.TakeChange() && !haveSettingsChanged)
        return;

    Mesh& frame = BeginMesh("_BoardMesh", {0, transformOffsetY, 0});
    for (const board::Point cell : cellPoints)
    {
        for (int direction = 0; direction < CellSet::DirectionCount; direction += 2)
        {
            if (!cellPoints.IsTileAtDirection(cell, direction))
                AddSide(frame, cell, direction);
        }
    }
}

// A side runs from its first end, at y = 0.5, to its last. Each corner is capped by the side that starts there.
void BoardEdge::AddSide(Mesh& frame, board::Point cell, int direction) const
{
    const SideFrame side(cell, direction);
    const auto addVertex = [&](float outward, float along, Vector2 uv) {
        frame.vertices.push_back(side.ToRoot({0.5f + outward, along}) - Vector3(0, globalOffset, 0));
        frame.uvs.push_back(side.Turn(uv) + 0.5f);
    };

    // A cell on the diagonal means an inside corner. With neither that cell nor the one beside
    // this, the corner is an outside one. With only the one beside, the strip runs on into that
    // cell's strip and there is no corner. The directions asked for run from -2 to 8, so
    // IsTileAtDirection has to wrap them.
    const bool startsInside = cellPoints.IsTileAtDirection(cell, direction - 1);
    const bool endsInside = cellPoints.IsTileAtDirection(cell, direction + 1);
    const bool startsAtCorner = startsInside || !cellPoints.IsTileAtDirection(cell, direction - 2);
    const bool endsAtCorner = endsInside || !cellPoints.IsTileAtDirection(cell, direction + 2);
    // At an inside corner the strip stops short by the frame's width, where the other side's strip
    // comes in: with an edgeSize of 0.1 it starts at 0.4 instead of 0.5.
    const float start = 0.5f - (startsInside ? edgeSize : 0);
    const float end = -0.5f + (endsInside ? edgeSize : 0);
    const float extraWidth = direction == Up ? -globalOffset : direction == Down ? globalOffset : 0;

    for (int ring = 0; ring <= subDivisions; ++ring)
    {
        const float share = InverseLerp(0, static_cast<float>(subDivisions), static_cast<float>(ring));
        const float along = Lerp(start, end, share);
        const float v = Lerp(startsAtCorner ? CornerSize : 0, endsAtCorner ? -CornerSize : 0, share);
        // Only the rings between the ends wobble, so the ends still meet the caps and the next
        // cell's strip without gaps. Each rebuild draws new widths.
        const bool isInterior = ring > 0 && ring < subDivisions;
        const float outerWobble = isInterior ? maxRandomWidth * Random::Value() : 0;
        const float innerWobble = isInterior ? maxRandomWidth * Random::Value() : 0;

        // Joins this ring's two vertices to the next ring's two, so the last ring starts no quad.
        // Ten subdivisions make 11 rings, 22 vertices and 10 quads.
        if (ring < subDivisions)
            AddTriangles(frame, frame.VertexCount(), {0, 1, 3, 0, 3, 2});
        addVertex(-innerWobble, along, {0.5f - CornerSize + InnerMargin, v});
        addVertex(edgeSize + outerWobble + extraWidth, along, {0.5f, v});
    }
    if (!startsAtCorner)
        return;

    // An inside corner takes its picture from the middle of the texture, an outside one from the
    // texture's corner. The cap starts where the strip does: with an edgeSize of 0.1 it covers 0.4
    // to 0.5 along the side at an inside corner, and 0.5 to 0.6 at an outside one.
    const Vector2 capUv = startsInside ? Vector2(-CornerSize, 0) : Vector2(CornerSize);
    AddTriangles(frame, frame.VertexCount(), {0, 1, 2, 0, 2, 3});
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
        addVertex(corner.x * edgeSize, start + corner.y * edgeSize, capUv + corner * CornerSize);
}

} // namespace fizzmere::board_view
