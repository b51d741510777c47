#pragma once

#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Shader.h"

#include <array>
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
    /// A draw call samples up to this many textures, and each vertex says which of them is its own.
    static constexpr int MaxTexturesInACall = 4;

    struct Vertex
    {
        Vector2 position; ///< From -1 to 1 across the viewport.
        Vector2 uv;
        Pixel color;       ///< Multiplied by its alpha.
        float texture = 0; ///< The place of its texture in its call's; none in a call in plain colour.
    };

    /// What the triangles of one mesh and material have in common, while the material holds its texture.
    struct Paint
    {
        Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        Shading shading = Shading::Tint;

        bool operator==(const Paint&) const = default;
    };

    struct Call
    {
        std::array<Ref<Texture>, MaxTexturesInACall> textures;
        int textureCount = 0;
        BlendMode blend = BlendMode::Alpha;
        Shading shading = Shading::Tint;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;

        std::span<const Ref<Texture>> Textures() const { return std::span(textures).first(textureCount); }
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

    /// Room for frames of up to that many vertices and indices, so that a frame growing to them moves nothing that
    /// earlier ones wrote, nor writes a page for the first time.
    void Reserve(std::size_t vertexCount, std::size_t indexCount);

    void BeginPass(const Camera& camera);

    /// Paints one sub-mesh over all that the pass holds so far. The mesh and material are read at once.
    void Add(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh = 0);
    /// Quads side by side, a column of numbers for each of their fields, as a particle emitter keeps them. Each
    /// column holds `count` values, and is read in runs of `Run` from its start: past the last quad, up to the run's
    /// end, it must be readable, and what it holds there is not drawn.
    struct QuadColumns
    {
        static constexpr std::size_t Run = 8;

        std::size_t count = 0;
        const float* centerX = nullptr;
        const float* centerY = nullptr;
        const float* centerZ = nullptr;
        const float* acrossX = nullptr; ///< From the left edge to the right.
        const float* acrossY = nullptr;
        const float* upX = nullptr; ///< From the bottom edge to the top.
        const float* upY = nullptr;
        const float* textureX = nullptr;
        const float* textureY = nullptr;
        const float* textureWidth = nullptr;
        const float* textureHeight = nullptr;
        const float* red = nullptr;
        const float* green = nullptr;
        const float* blue = nullptr;
        const float* alpha = nullptr;
    };

    /// The same for quads that a mesh of Quads would hold, without the mesh: each becomes four vertices and two
    /// triangles, as Mesh::AddQuad makes them.
    void AddQuads(const QuadColumns& quads, const Matrix& meshToWorld, const Material& material);
    void EndPass();

    std::span<const Pass> Passes() const { return passes; }

    /// The first pass that the screen shows: one that paints the whole screen in an opaque colour hides every pass to
    /// the screen before it.
    std::size_t FirstSeenPass() const;
    std::span<const Call> Calls() const { return calls; }
    std::span<const Call> CallsOf(const Pass& pass) const { return Calls().subspan(pass.firstCall, pass.callCount); }
    std::span<const Vertex> Vertices() const { return std::span(vertices).first(vertexCount); }
    /// The Stretch bits of each vertex, which the graphics device reads as it decides the size that a texture needs;
    /// they are not drawn.
    std::span<const std::uint8_t> Stretches() const { return std::span(stretches).first(vertexCount); }
    std::span<const std::uint32_t> Indices() const { return std::span(indices).first(indexCount); }

private:
    struct Box
    {
        Vector2 min;
        Vector2 max;

        bool Overlaps(const Box& other) const;
    };

    /// The triangles of one Add, waiting in `pendingIndices` for the end of the pass. Besides the box around them
    /// all, each pair of triangles (a quad, mostly) gets a box in `boxes` once its box meets another piece's, which
    /// may still turn out to touch nothing of it.
    struct Piece
    {
        Box box;
        std::size_t call = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t firstBox = 0;
        std::uint32_t boxCount = 0;
    };

    void AddWithAvx(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh);
    void AddWithoutAvx(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh);
    void AddMesh(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh);
    /// Room for that many more vertices, which stretch nothing, for the caller to write.
    Vertex* GrowVertices(std::size_t count);
    std::uint32_t* GrowPendingIndices(std::size_t count);
    /// Gives the box around them in the viewport; one that meets nothing when they are all transparent. Each vertex
    /// takes that place of its call's textures.
    Box AddVertices(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int first, int last,
                    int texture);
    /// Past `base`, the vertices hold world positions when the shader moves them in the world, and their place in the
    /// viewport otherwise, around which `box` is. Gives the box around them in the viewport.
    Box FinishVertices(std::size_t base, const Material& material, const Box& box, bool isSeen, float z);
    /// The triangles in `pendingIndices` from `firstIndex` on paint the vertices from `base` on, unless they are
    /// outside the viewport: then both go. The vertices were written with the texture place `latest`, which
    /// PlaceInLatestCall gave before they were, or with the first place when it gave none.
    void AddPiece(std::uint32_t base, std::size_t firstIndex, const Box& box, const Paint& paint, int latest);
    /// The place of the paint's texture in the pass's latest call when that call blends and shades alike and samples
    /// it already, and -1 otherwise.
    int PlaceInLatestCall(const Paint& paint) const;
    /// Gives the call, and the place of the paint's texture in it. `placeInLatest` is what PlaceInLatestCall gives.
    std::pair<std::size_t, int> FindCall(const Paint& paint, Piece& piece, int placeInLatest);
    bool CoversMuchOfThePass(const Piece& piece) const;
    bool CanJoin(std::size_t call, Piece& piece);
    void MeasureBoxes(Piece& piece);
    bool Touch(Piece& one, Piece& other);

    std::vector<Pass> passes;
    std::vector<Call> calls;
    /// Past the count, these keep what earlier frames left, so that growing writes each vertex once.
    std::vector<Vertex> vertices;
    std::size_t vertexCount = 0;
    /// As long as the vertices, and a little longer.
    std::vector<std::uint8_t> stretches;
    /// Past the count, as with the vertices, what earlier frames left.
    std::vector<std::uint32_t> indices;
    std::size_t indexCount = 0;

    Matrix worldToClip;
    /// Texture::White(), which paints a piece whose material has no texture.
    Texture* white = nullptr;
    std::vector<Piece> pieces;
    std::vector<Box> boxes;
    std::vector<std::uint32_t> pendingIndices;
    std::size_t pendingIndexCount = 0;
};

} // namespace fizzmere
