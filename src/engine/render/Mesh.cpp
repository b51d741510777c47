/*
 * Grows and edits the vertex and index lists of a mesh and works out the boxes around them.
 * Triangles are kept per sub-mesh in an outer list that may hold more entries than are in use, and
 * Triangles() reaches just the first subMeshCount of them. Quads go to sub-mesh 0, either whole
 * through AddQuad, or by making room with AddQuads and then filling it with SetQuad.
 */
#include "engine/render/Mesh.h"

#include "core/types/TypeBuilder.h"

#include <algorithm>

namespace fizzmere {

Bounds Bounds::Transformed(const Matrix& matrix) const
{
    const Vector3 center = matrix * Vector4(Center(), 1);
    Vector3 extents;
    // Absolute columns add up how far the box's edges reach along the new axes. A box of size (2,
    // 4, 0) turned by 90 degrees about z has half extents (0, 1, 0) + (2, 0, 0) = (2, 1, 0).
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(Vector3(matrix[axis])) * Size()[axis] / 2.f;
    return {center - extents, center + extents};
}

void Mesh::Describe(TypeBuilder<Mesh>& type)
{
    type.Name("Mesh")
        .Field("vertices", &Mesh::vertices)
        .Field("uvs", &Mesh::uvs)
        .Field("colors", &Mesh::colors)
        .Property(
            "triangles", [](const Mesh& mesh) { return mesh.Triangles(); },
            [](Mesh& mesh, const std::vector<int>& indices) { mesh.SetTriangles(indices); });
}

void Mesh::Clear()
{
    vertices.clear();
    uvs.clear();
    colors.clear();
    stretches.clear();
    SetSubMeshCount(1);
    // The first list stays in use, so SetSubMeshCount does not empty it.
    triangles.front().clear();
}

void Mesh::SetSubMeshCount(int count)
{
    subMeshCount = std::max(count, 1);
    // The outer list never shrinks: going from 3 sub-meshes to 1 empties lists 1 and 2 but keeps
    // their memory.
    if (std::ssize(triangles) < subMeshCount)
        triangles.resize(subMeshCount);
    for (auto& unused : std::span(triangles).subspan(subMeshCount))
        unused.clear();
}

std::vector<int>& Mesh::Triangles(int subMesh)
{
    const auto used = std::span(triangles).first(subMeshCount);
    return At(used, subMesh);
}

const std::vector<int>& Mesh::Triangles(int subMesh) const
{
    const auto used = std::span(triangles).first(subMeshCount);
    return At(used, subMesh);
}

void Mesh::SetTriangles(std::span<const int> indices, int subMesh)
{
    Triangles(subMesh).assign(indices.begin(), indices.end());
}

namespace {

/// Room for `count` more at the end, to be written in place.
template <class T>
T* Extend(std::vector<T>& list, std::size_t count)
{
    const std::size_t size = list.size();
    list.resize(size + count);
    // Growing may move the list, so a pointer from an earlier call on the same list is no longer
    // valid.
    return list.data() + size;
}

} // namespace

void Mesh::AddQuad(Vector3 center, Vector2 across, Vector2 up, const Rect& textureRect, Color color)
{
    // Written in place, as many quads come at once.
    const Quad quad{center, across, up, textureRect, color};
    // Taken before the vertices grow: with 8 vertices present the indices become 8, 9, 10, 8, 10,
    // 11.
    const int first = VertexCount();
    int* index = Extend(Triangles(), 6);
    for (const int corner : {0, 1, 2, 0, 2, 3})
        *index++ = first + corner;
    Vector3* vertex = Extend(vertices, 4);
    Vector2* uv = Extend(uvs, 4);
    Color* tint = Extend(colors, 4);
    for (const Vector2& corner : Quad::Corners)
    {
        *vertex++ = quad.Position(corner);
        *uv++ = quad.Uv(corner);
        *tint++ = color;
    }
}

int Mesh::AddQuads(int count)
{
    const int first = VertexCount();
    const auto quads = static_cast<std::size_t>(count);
    int* index = Extend(Triangles(), 6 * quads);
    // Two quads in an empty mesh get the indices 0, 1, 2, 0, 2, 3 and 4, 5, 6, 4, 6, 7.
    for (int corner = first; corner < first + 4 * count; corner += 4)
        for (const int offset : {0, 1, 2, 0, 2, 3})
            *index++ = corner + offset;
    Extend(vertices, 4 * quads);
    Extend(uvs, 4 * quads);
    Extend(colors, 4 * quads);
    return first;
}

void Mesh::SetQuad(int first, const Quad& quad)
{
    // Quad n of an AddQuads call starts at its result plus 4 * n. The triangles are already in
    // place and stay as they are.
    const auto at = static_cast<std::size_t>(first);
    Vector3* vertex = &vertices[at];
    Vector2* uv = &uvs[at];
    Color* tint = &colors[at];
    for (const Vector2& corner : Quad::Corners)
    {
        *vertex++ = quad.Position(corner);
        *uv++ = quad.Uv(corner);
        *tint++ = quad.color;
    }
}

Bounds Mesh::CalculateBounds() const
{
    if (vertices.empty())
        return {};

    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Bounds bounds{vertices.front(), vertices.front()};
    for (const Vector3& vertex : vertices)
        bounds = {glm::min(bounds.min, vertex), glm::max(bounds.max, vertex)};
    return bounds;
}

} // namespace fizzmere
