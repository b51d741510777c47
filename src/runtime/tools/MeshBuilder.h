#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/Vector.h"

#include <span>
#include <vector>

namespace fizzmere {
class Mesh;
}

namespace fizzmere::runtime {

/// Gathers textured, coloured quads into one mesh. It keeps its storage, so a rebuild allocates nothing.
class MeshBuilder
{
public:
    void Clear();

    /// `size` is half the extent. `flip` reverses the winding.
    void AddQuad(const Matrix& world, Vector2 size, const Rect& textureCoords, Color color, bool flip = false);

    /// A quad whose border fades to `edgeColor`. `egdeWidth` is the scale of the inner quad, not a distance.
    void AddInsetQuad(const Matrix& world, Vector2 size, const Rect& textureCoords, Color color, Color edgeColor,
                      float egdeWidth, bool flip = false);

    /// Appends the geometry of another builder.
    void Combine(const MeshBuilder& source);

    /// Replaces the mesh's content.
    void ApplyToMesh(Mesh& mesh) const;

private:
    void AddCorners(const Matrix& world, Vector2 size, const Rect& textureCoords, Color color);
    void AddTrianglesOfNextVertices(std::span<const int> indices);

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
};

} // namespace fizzmere::runtime
