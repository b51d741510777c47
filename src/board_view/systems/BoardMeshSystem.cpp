/*
 * Keeps the set of cell positions as entities come and go, and draws a thin outline around them.
 * The strips lie in the positions around the cells, not in the cells themselves, so building goes
 * through FindEdges and asks each position which neighbours are cells. Update creates the scene
 * object at the first change and refills its mesh at later ones. CreateEdge writes to that same
 * mesh, so what a host builds with other sizes lasts until the cells change again.
 */
#include "board_view/systems/BoardMeshSystem.h"

#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/SideFrame.h"
#include "core/math/Scalar.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

/// Half the width of a strip, in cells.
constexpr float EdgeWidth = 0.05f;

/// From a strip's far side to the cell's border.
constexpr Rect StripTexture{0, 0, 0.7f, 1};
constexpr int SideCount = 4;
constexpr int CornerSegments = 6;

// Center and size are in the side's own frame, with x pointing towards the neighbour and y running
// along the border. Sides count quarter turns, so they are doubled to get a direction.
void AddQuad(Mesh& mesh, Point position, int side, Vector2 center, Vector2 size, const Rect& texture)
{
    const SideFrame frame(position, 2 * side);
    mesh.AddQuad(frame.ToRoot(center), frame.ToRootVector({size.x, 0}), frame.ToRootVector({0, size.y}), texture,
                 Color::White());
}

/// A strip inside the position, along the side that it shares with a cell.
void AddStraightEdge(Mesh& mesh, Point position, int side)
{
    // With an EdgeWidth of 0.05 the strip covers x from 0.4 to 0.5, ending exactly at the cell's
    // border.
    AddQuad(mesh, position, side, {0.5f - EdgeWidth, 0}, {2 * EdgeWidth, 1}, StripTexture);
}

/// A texture that repeats once a cell runs on across the cells.
void DrawWorldUVQuadAtPosition(Mesh& mesh, Point position)
{
    AddQuad(mesh, position, 0, {}, {1, 1}, Rect::FromPosition({position.x, position.y}, {1, 1}));
}

// Fills a quarter circle with a fan of triangles around the point where the position touches the
// diagonal cell. Its radius is the strip's full width, 0.1, so the arc runs from (0.4, -0.5) to
// (0.5, -0.4) and meets the outer edges of the strips in the two positions next to it.
void AddCurvedCorner(Mesh& mesh, Point position, int side)
{
    const SideFrame frame(position, 2 * side);
    const Vector2 corner(0.5f, -0.5f);
    const auto addVertex = [&](Vector2 point, Vector2 uv) {
        // The count is taken before the vertex is added, so it is that vertex's own index. No
        // vertices are shared: six segments make 18.
        mesh.Triangles().push_back(mesh.VertexCount());
        mesh.vertices.push_back(frame.ToRoot(point));
        mesh.uvs.push_back(uv);
        mesh.colors.push_back(Color::White());
    };
    const auto shareOf = [](int segment) { return static_cast<float>(segment) / CornerSegments; };

    for (int segment = 0; segment < CornerSegments; ++segment)
    {
        addVertex(corner, {StripTexture.XMax(), StripTexture.width * shareOf(segment)});
        for (const float share : {shareOf(segment), shareOf(segment + 1)})
        {
            const float angle = pi / 2 * (share - 1);
            addVertex(corner + Vector2(std::sin(angle), std::cos(angle)) * (2 * EdgeWidth),
                      {StripTexture.XMin(), StripTexture.width * share});
        }
    }
}

// Scales first and shifts afterwards, so boardCenter is measured in the scaled units. A tileSize
// equal to SCALE leaves the size alone.
void Place(Mesh& mesh, Vector2 tileSize, Vector3 boardCenter)
{
    for (Vector3& vertex : mesh.vertices)
        vertex = vertex * Vector3(tileSize / CameraSystem::SCALE, 1) - boardCenter;
}

} // namespace

void BoardMeshSystem::CreateEdge(Vector2 tileSize, Vector3 boardCenter, Mesh* background)
{
    // Cleared first, because Place changes every vertex in the mesh and would scale and shift old
    // ones a second time. The mesh comes from Initialize, which has to have run.
    mesh->Clear();
    for (const Point position : FindEdges())
        BuildEdgeAtPosition(*mesh, position);
    Place(*mesh, tileSize, boardCenter);
    if (!background)
        return;

    background->Clear();
    for (const Point cell : cellPoints)
        DrawWorldUVQuadAtPosition(*background, cell);
    Place(*background, tileSize, boardCenter);
}

void BoardMeshSystem::BuildEdgeAtPosition(Mesh& target, Point position) const
{
    const auto hasCell = [&](int direction) { return cellPoints.IsTileAtDirection(position, direction); };
    for (int side = 0; side < SideCount; ++side)
    {
        if (hasCell(2 * side))
            AddStraightEdge(target, position, side);
    }
    for (int side = 0; side < SideCount; ++side)
    {
        // A corner is needed only where the cell touches the position by its diagonal alone. With
        // a cell on either side next to it, a straight strip already reaches that point. A lone
        // cell gets four strips from the positions beside it and four round corners from the
        // diagonal ones. The last side asks for direction 8, which has to mean 0 again.
        if (hasCell(2 * side + 1) && !hasCell(2 * side) && !hasCell(2 * side + 2))
            AddCurvedCorner(target, position, side);
    }
}

void BoardMeshSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<BoardPosition, Cell>();
}

void BoardMeshSystem::Initialize(World&)
{
    mesh = New<Mesh>();
}

void BoardMeshSystem::EntityAdded(Entity& entity)
{
    cellPoints.Add(entity.Get<BoardPosition>().position);
}

void BoardMeshSystem::EntityRemoved(Entity& entity)
{
    // Removes the position that the entity has now, so a cell has to leave from the place where it
    // was added.
    cellPoints.Remove(entity.Get<BoardPosition>().position);
}

void BoardMeshSystem::Update(float)
{
    if (!cellPoints.TakeChange())
        return;

    if (!meshObject)
    {
        meshObject = SceneObject::Create("_BoardMesh");
        // The renderer is given the mesh once, and later rebuilds fill the same one. The event
        // comes before this change's outline is built, so listeners should not measure the mesh.
        meshObject->AddComponent<MeshRenderer>()->SetMesh(mesh);
        MeshObjectCreated.Raise(meshObject);
    }
    // This tile size and a zero centre make Place change nothing, which keeps the outline in the
    // board root's units.
    CreateEdge(Vector2(CameraSystem::SCALE), {}, nullptr);
}

void BoardMeshSystem::Destroy()
{
    if (meshObject)
        meshObject->Destroy();
}

} // namespace fizzmere::board_view
