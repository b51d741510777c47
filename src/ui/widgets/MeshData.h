#pragma once

#include "core/math/Color.h"
#include "ui/widgets/UIBounds.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace fizzmere {
class Mesh;
}

namespace fizzmere::ui {

/// The buffer that a widget fills and its modifiers rework. The origin is the top-left corner of the widget's
/// rectangle, so the content lies at negative y. It is lent for one rebuild only; never keep it.
class MeshData
{
public:
    /// Whoever writes into sub-mesh k raises this to k + 1.
    int numSubmeshes = 1;
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    /// Stretch bits (see Mesh); a vertex beyond the end stretches nothing.
    std::vector<std::uint8_t> stretches;

    std::vector<int>& GetIndices(int subMesh = 0);

    bool IsEmpty() const { return verts.empty(); }
    int VertexCount() const { return static_cast<int>(verts.size()); }

    /// Both corners are zero when there are no vertices.
    UIBounds GetMinMax() const;

    void Clear();
    void AddVertex(const Vector3& position, Vector2 uv, const Color& color);

    /// The corners of a quad in the order of sprites (top right, bottom right, bottom left, top left), without
    /// triangles. A rectangle of texture coordinates that is inside out mirrors the picture.
    void AddCorners(const UIBounds& area, const UIBounds& texCoords, const Color& color);

    /// Gives the latest `count` vertices these Stretch bits.
    void SetLatestStretches(int count, std::uint8_t bits);

    /// Triangles for the latest groups of four vertices.
    void AddTrianglesForQuad(int subMesh) { AddTrianglesForQuads(1, subMesh); }
    void AddTrianglesForQuads(int amount, int subMesh);

    /// Triangles for every group of four vertices, unless the producer has added some of its own.
    void AddTrisAutomatically();

    void ApplyToMesh(Mesh& mesh, const Vector3& offset);

private:
    void AddTrianglesFrom(int firstVertex, int subMesh);

    std::deque<std::vector<int>> indicesList;
};

} // namespace fizzmere::ui
