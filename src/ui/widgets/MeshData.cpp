/*
 * Collects a widget's vertices and triangle indices and hands them to a Mesh. Triangles are built
 * from groups of four vertices, either on request for a sub-mesh or, when no list has any, by
 * ApplyToMesh just before it hands everything over.
 */
#include "ui/widgets/MeshData.h"

#include "engine/render/Mesh.h"

#include <algorithm>

namespace fizzmere::ui {

std::vector<int>& MeshData::GetIndices(int subMesh)
{
    // For a subMesh of 2, an empty list grows to three entries. A deque that grows at its end does
    // not move its elements, so references given out earlier stay valid.
    if (subMesh >= std::ssize(indicesList))
        indicesList.resize(subMesh + 1);
    return At(indicesList, subMesh);
}

UIBounds MeshData::GetMinMax() const
{
    UIBounds bounds = IsEmpty() ? UIBounds() : UIBounds::Empty();
    for (const Vector3& vertex : verts)
        bounds.Encapsulate(Vector2(vertex));
    return bounds;
}

void MeshData::Clear()
{
    numSubmeshes = 1;
    verts.clear();
    uvs.clear();
    colors.clear();
    stretches.clear();
    // The lists are emptied but not dropped, which keeps their storage for the next filling.
    for (auto& indices : indicesList)
        indices.clear();
}

void MeshData::AddVertex(const Vector3& position, Vector2 uv, const Color& color)
{
    verts.push_back(position);
    uvs.push_back(uv);
    colors.push_back(color);
}

void MeshData::AddCorners(const UIBounds& area, const UIBounds& texCoords, const Color& color)
{
    AddVertex({area.max, 0}, texCoords.max, color);
    AddVertex({area.max.x, area.min.y, 0}, {texCoords.max.x, texCoords.min.y}, color);
    AddVertex({area.min, 0}, texCoords.min, color);
    AddVertex({area.min.x, area.max.y, 0}, {texCoords.min.x, texCoords.max.y}, color);
}

void MeshData::SetLatestStretches(int count, std::uint8_t bits)
{
    const std::size_t first = verts.size() - static_cast<std::size_t>(count);
    if (bits == StretchesNothing && stretches.size() <= first)
        return;
    // With 8 vertices, no stretches yet and a count of 4, entries 0 to 3 are padded with
    // StretchesNothing and 4 to 7 get the bits.
    stretches.resize(verts.size(), StretchesNothing);
    std::fill(stretches.begin() + static_cast<std::ptrdiff_t>(first), stretches.end(), bits);
}

void MeshData::AddTrianglesForQuads(int amount, int subMesh)
{
    AddTrianglesFrom(VertexCount() - 4 * amount, subMesh);
}

void MeshData::AddTrisAutomatically()
{
    if (std::ranges::all_of(indicesList, &std::vector<int>::empty))
        AddTrianglesFrom(0, 0);
}

void MeshData::AddTrianglesFrom(int firstVertex, int subMesh)
{
    auto& indices = GetIndices(subMesh);
    // From vertex 4 of 14, two quads fit and give 12 indices; the last two vertices get none. This
    // count must agree with the loop's condition, or the loop would write past the resized list.
    const int quads = firstVertex + 4 <= VertexCount() ? (VertexCount() - firstVertex) / 4 : 0;
    std::size_t index = indices.size();
    indices.resize(index + 6 * static_cast<std::size_t>(quads));
    for (int first = firstVertex; first + 4 <= VertexCount(); first += 4, index += 6)
    {
        indices[index] = first;
        indices[index + 1] = first + 1;
        indices[index + 2] = first + 2;
        indices[index + 3] = first + 2;
        indices[index + 4] = first + 3;
        indices[index + 5] = first;
    }
}

void MeshData::ApplyToMesh(Mesh& mesh, const Vector3& offset)
{
    mesh.Clear();
    if (IsEmpty())
        return;

    // Moves the stored vertices themselves, so a second call without a refill would shift them
    // twice.
    for (Vector3& vertex : verts)
        vertex += offset;
    AddTrisAutomatically();

    mesh.vertices = verts;
    mesh.uvs = uvs;
    mesh.colors = colors;
    mesh.stretches = stretches;
    mesh.SetSubMeshCount(numSubmeshes);
    // Lists from numSubmeshes onwards are not handed over.
    for (int subMesh = 0; subMesh < numSubmeshes; ++subMesh)
        mesh.SetTriangles(GetIndices(subMesh), subMesh);
}

} // namespace fizzmere::ui
