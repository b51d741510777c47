#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/object/Ref.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The triangles that renderers draw, and the quads and boxes they are made from.

namespace fizzmere {

/// A box along the axes.
struct Bounds
{
    Vector3 min;
    Vector3 max;

    Vector3 Center() const { return (min + max) / 2.f; }
    Vector3 Size() const { return max - min; }

    /// The smallest box around this one after the transformation.
    Bounds Transformed(const Matrix& matrix) const;
};

/// Bits that say along which axes of its texture a vertex's triangles stretch the art on purpose, as the middle of a
/// nine-slice sprite does. Along such an axis the art carries no detail, so how far a draw enlarges it there does not
/// tell how many texels the texture needs.
enum Stretch : std::uint8_t
{
    StretchesNothing = 0,
    StretchesU = 1,
    StretchesV = 2,
};

/// A rectangle of texture on a rectangle in the plane of its centre, as a particle is drawn. Its two triangles join
/// the corners 0, 1, 2 and 0, 2, 3.
struct Quad
{
    /// Bottom left, bottom right, top right, top left.
    static constexpr std::array<Vector2, 4> Corners{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};

    Vector3 center;
    Vector2 across; ///< From the left edge to the right.
    Vector2 up;     ///< From the bottom edge to the top.
    Rect textureRect;
    Color color;

    /// Of the place in `Corners`.
    Vector3 Position(Vector2 corner) const
    {
        return center + Vector3(across * (corner.x - 0.5f) + up * (corner.y - 0.5f), 0);
    }
    Vector2 Uv(Vector2 corner) const { return textureRect.Min() + textureRect.Size() * corner; }
};

/// Indexed triangles in one or more sub-meshes. Both faces are drawn.
///
/// The lists are read when a frame is drawn, so they may be edited in place. A vertex beyond the end of `uvs`,
/// `colors` or `stretches` has the coordinates (0, 0), is white and stretches nothing.
class Mesh : public Object
{
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    /// Stretch bits.
    std::vector<std::uint8_t> stretches;

    /// Leaves one empty sub-mesh, and keeps the memory for the next fill.
    void Clear();

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int SubMeshCount() const { return subMeshCount; }
    void SetSubMeshCount(int count);

    /// Three indices into `vertices` for each triangle.
    std::vector<int>& Triangles(int subMesh = 0);
    const std::vector<int>& Triangles(int subMesh = 0) const;
    void SetTriangles(std::span<const int> indices, int subMesh = 0);

    /// Appends a quad to the first sub-mesh. `across` runs from its left edge to its right, `up` from bottom to top.
    void AddQuad(Vector3 center, Vector2 across, Vector2 up, const Rect& textureRect, Color color);

    /// Room for `count` more quads in the first sub-mesh, with their triangles, for SetQuad to write; for a mesh whose
    /// vertices all have a uv and a colour. Gives the first vertex of the first one.
    int AddQuads(int count);

    /// Writes the quad whose first vertex is `first`, as AddQuad does.
    void SetQuad(int first, const Quad& quad);

    /// An empty box at the origin when there are no vertices.
    Bounds CalculateBounds() const;

    static void Describe(TypeBuilder<Mesh>& type);

private:
    std::vector<std::vector<int>> triangles{1};
    int subMeshCount = 1;
};

} // namespace fizzmere
