#pragma once

#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"

#include <optional>
#include <span>
#include <vector>

namespace fizzmere {

class Camera;
class Material;
class Mesh;
class Texture;

/// Everything that one frame draws, ready for a graphics device and independent of the scene that it came from.
/// Clearing keeps the memory, so a frame that is no larger than an earlier one allocates nothing.
class DrawList
{
public:
    struct Vertex
    {
        Vector2 position; ///< From -1 to 1 across the viewport.
        Vector2 uv;
        Pixel color; ///< Multiplied by its alpha.
    };

    /// What the triangles of one draw call have in common.
    struct Paint
    {
        Ref<Texture> texture;
        BlendMode blend = BlendMode::Alpha;
        Shading shading = Shading::Tint;

        bool operator==(const Paint&) const = default;
    };

    struct Call
    {
        Paint paint;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// The work of one camera.
    struct Pass
    {
        Ref<Texture> target; ///< None for the screen.
        Rect pixelRect;
        std::optional<Color> clearColor;
        std::size_t firstCall = 0;
        std::size_t callCount = 0;
    };

    void Clear();
    void BeginPass(const Camera& camera);

    /// Paints one sub-mesh over all that the pass holds so far. The mesh and material are read at once.
    void Add(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh = 0);
    void EndPass();

    std::span<const Pass> Passes() const { return passes; }
    std::span<const Call> Calls() const { return calls; }
    std::span<const Call> CallsOf(const Pass& pass) const { return Calls().subspan(pass.firstCall, pass.callCount); }
    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return indices; }

private:
    struct Box
    {
        Vector2 min;
        Vector2 max;

        bool Overlaps(const Box& other) const;
    };

    /// The triangles of one Add, waiting in `pendingIndices` for the end of the pass.
    struct Piece
    {
        Box box;
        std::size_t call = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    Box AddVertices(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int first, int last);
    std::size_t FindCall(const Paint& paint, const Box& box);

    std::vector<Pass> passes;
    std::vector<Call> calls;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    Matrix worldToClip;
    std::vector<Piece> pieces;
    std::vector<std::uint32_t> pendingIndices;
};

} // namespace fizzmere
