/*
 * Builds quads as parallel lists of vertices, texture coordinates and colours, with a list of
 * triangle indices into them. The indices of each piece are appended before its vertices, because
 * they are offset by the number of vertices already there. ApplyToMesh copies the lists out, so
 * the builder can be filled further or cleared and used again.
 */
#include "runtime/tools/MeshBuilder.h"

#include "engine/render/Mesh.h"
#include "runtime/tools/Geometry.h"

namespace fizzmere::runtime {

namespace {

// Each table has the plain winding, then the flipped one.
constexpr int QuadTriangles[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};

// The outer corners are 0 to 3. Two triangles for each side of the border come before the inner quad.
constexpr int InsetQuadTriangles[2][30] = {
    {0, 4, 5, 0, 5, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0, 4, 7, 6, 4, 6, 5},
    {0, 5, 4, 0, 1, 5, 1, 6, 5, 1, 2, 6, 2, 7, 6, 2, 3, 7, 3, 4, 7, 3, 0, 4, 4, 6, 7, 4, 5, 6},
};

// The division by w lets matrices with a perspective part work too. An affine matrix leaves w at
// 1; w must not be 0.
Vector3 Project(const Matrix& matrix, Vector3 point)
{
    const Vector4 projected = matrix * Vector4(point, 1);
    return Vector3(projected) / projected.w;
}

} // namespace

void MeshBuilder::Clear()
{
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
}

void MeshBuilder::AddQuad(const Matrix& world, Vector2 size, const Rect& textureCoords, Color color, bool flip)
{
    // `flip` serves as the row index: false is 0, the plain winding, and true is 1.
    AddTrianglesOfNextVertices(QuadTriangles[flip]);
    AddCorners(world, size, textureCoords, color);
}

void MeshBuilder::AddInsetQuad(const Matrix& world, Vector2 size, const Rect& textureCoords, Color color,
                               Color edgeColor, float egdeWidth, bool flip)
{
    AddTrianglesOfNextVertices(InsetQuadTriangles[flip]);
    // The outer corners must come first, as the table numbers them 0 to 3 and the inner ones 4 to
    // 7. With a size of (2, 1) and an `egdeWidth` of 0.5, the inner corners lie at x = ±1 and y =
    // ±0.5.
    AddCorners(world, size, textureCoords, edgeColor);
    AddCorners(world, size * egdeWidth, textureCoords, color);
}

void MeshBuilder::Combine(const MeshBuilder& source)
{
    // A vector must not be given its own range to insert, since growing would invalidate the
    // iterators. The copy is a different object, so the second call goes on to the code below.
    if (&source == this)
        return Combine(MeshBuilder(source));

    AddTrianglesOfNextVertices(source.triangles);
    vertices.insert(vertices.end(), source.vertices.begin(), source.vertices.end());
    uvs.insert(uvs.end(), source.uvs.begin(), source.uvs.end());
    colors.insert(colors.end(), source.colors.begin(), source.colors.end());
}

void MeshBuilder::ApplyToMesh(Mesh& mesh) const
{
    mesh.Clear();
    mesh.vertices = vertices;
    mesh.uvs = uvs;
    mesh.colors = colors;
    // The indices are set last, when the vertices they refer to are in place.
    mesh.SetTriangles(triangles);
}

void MeshBuilder::AddCorners(const Matrix& world, Vector2 size, const Rect& textureCoords, Color color)
{
    using namespace RectExtensions;
    // The order is bottom left, bottom right, top right, top left. The texture coordinates below
    // must follow it, and the index tables count on it.
    for (const Vector2& corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
    {
        vertices.push_back(Project(world, Vector3(size * corner, 0)));
        colors.push_back(color);
    }
    uvs.insert(uvs.end(), {BottomLeft(textureCoords), BottomRight(textureCoords), TopRight(textureCoords),
                           TopLeft(textureCoords)});
}

// Call this before adding the vertices. With 4 vertices present, the indices 0, 2, 1 become 4, 6,
// 5.
void MeshBuilder::AddTrianglesOfNextVertices(std::span<const int> indices)
{
    const int base = static_cast<int>(vertices.size());
    for (const int index : indices)
        triangles.push_back(base + index);
}

} // namespace fizzmere::runtime
