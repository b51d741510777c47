#include "engine/render/DrawList.h"

#include "core/Error.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <limits>

namespace fizzmere {
namespace {

/// How many earlier pieces a new one is compared with before it gives up on sharing their draw call.
constexpr std::size_t MaxPiecesToPass = 256;

/// The ripple of the wave shaders: its height, and its phase change per unit, both in board units.
constexpr float WaveHeight = 2;
constexpr float WaveDensity = 0.045f;

/// With colours multiplied by their alpha, additive blending is alpha blending that covers nothing. The two can
/// therefore share a draw call.
Pixel Premultiply(const Color& color, BlendMode blend)
{
    const float alpha = std::clamp(color.a, 0.f, 1.f);
    return Pixel::From({color.r * alpha, color.g * alpha, color.b * alpha, blend == BlendMode::Additive ? 0 : alpha});
}

DrawList::Paint PaintOf(const Material& material)
{
    const Shader& shader = material.GetShader();
    return {material.MainTexture() ? material.MainTexture() : Texture::White(),
            shader.blend == BlendMode::Additive ? BlendMode::Alpha : shader.blend, shader.shading};
}

/// `vertices` hold world positions.
void ApplyWave(std::span<DrawList::Vertex> vertices, const Material& material)
{
    const Matrix worldToBoard = material.GetMatrix("_World2Board");
    const Matrix boardToWorld = glm::inverse(worldToBoard);
    const float time = material.GetFloat("_WaveTime");
    for (auto& vertex : vertices)
    {
        const Vector4 phase = worldToBoard * Vector4(vertex.position, 0, 1) * WaveDensity + time;
        vertex.position += Vector2(boardToWorld * Vector4(std::sin(phase.y), std::cos(phase.x), 0, 0)) * WaveHeight;
    }
}

/// `vertices` hold world positions.
void ApplyCameraRect(std::span<DrawList::Vertex> vertices, const Material& material)
{
    const Vector4 rect = material.GetVector("_CameraRect");
    for (auto& vertex : vertices)
        vertex.uv = (vertex.position - Vector2(rect.x, rect.y)) / Vector2(rect.z, rect.w);
}

} // namespace

bool DrawList::Box::Overlaps(const Box& other) const
{
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

void DrawList::Clear()
{
    passes.clear();
    calls.clear();
    vertices.clear();
    indices.clear();
}

void DrawList::BeginPass(const Camera& camera)
{
    passes.push_back({.target = camera.targetTexture, .pixelRect = camera.PixelRect(), .firstCall = calls.size()});
    if (camera.clearMode == ClearMode::SolidColor)
        passes.back().clearColor = camera.backgroundColor;
    worldToClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    pieces.clear();
    pendingIndices.clear();
}

void DrawList::Add(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh)
{
    const std::span<const int> all = mesh.Triangles(subMesh);
    const auto triangles = all.first(all.size() / 3 * 3);
    if (triangles.empty())
        return;
    const auto [first, last] = std::ranges::minmax(triangles);
    if (first < 0 || last >= mesh.VertexCount())
        throw Error(ErrorKind::IndexOutOfRange, "A mesh has a triangle with a vertex that it does not hold");

    const auto base = static_cast<std::uint32_t>(vertices.size());
    const Box box = AddVertices(mesh, meshToWorld, material, first, last);
    const bool isTransparent =
        std::ranges::all_of(std::span(vertices).subspan(base), [](const Vertex& v) { return v.color == Pixel(); });
    if (isTransparent || !box.Overlaps({Vector2(-1), Vector2(1)}))
    {
        vertices.resize(base);
        return;
    }

    const Piece piece{box, FindCall(PaintOf(material), box), static_cast<std::uint32_t>(pendingIndices.size()),
                      static_cast<std::uint32_t>(triangles.size())};
    pieces.push_back(piece);
    calls[piece.call].indexCount += piece.indexCount;
    for (const int index : triangles)
        pendingIndices.push_back(base + (index - first));
}

void DrawList::EndPass()
{
    Pass& pass = passes.back();
    pass.callCount = calls.size() - pass.firstCall;

    auto end = static_cast<std::uint32_t>(indices.size());
    for (Call& call : std::span(calls).subspan(pass.firstCall))
    {
        call.firstIndex = end;
        end += std::exchange(call.indexCount, 0);
    }
    indices.resize(end);

    for (const Piece& piece : pieces)
    {
        Call& call = calls[piece.call];
        std::copy_n(&pendingIndices[piece.firstIndex], piece.indexCount, &indices[call.firstIndex + call.indexCount]);
        call.indexCount += piece.indexCount;
    }
}

DrawList::Box DrawList::AddVertices(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int first,
                                    int last)
{
    const Shader& shader = material.GetShader();
    const std::size_t colorCount = shader.vertexEffect == VertexEffect::IgnoreColor ? 0 : mesh.colors.size();
    const std::size_t base = vertices.size();
    for (std::size_t i = first; std::cmp_less_equal(i, last); ++i)
    {
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2();
        const Color color = i < colorCount ? mesh.colors[i] * material.Tint() : material.Tint();
        vertices.push_back({meshToWorld * Vector4(mesh.vertices[i], 1), uv + material.TextureOffset(),
                            Premultiply(color, shader.blend)});
    }

    const auto added = std::span(vertices).subspan(base);
    if (shader.vertexEffect == VertexEffect::Wave)
        ApplyWave(added, material);
    else if (shader.vertexEffect == VertexEffect::CameraRect)
        ApplyCameraRect(added, material);

    constexpr float Infinity = std::numeric_limits<float>::infinity();
    Box box{Vector2(Infinity), Vector2(-Infinity)};
    for (Vertex& vertex : added)
    {
        vertex.position = worldToClip * Vector4(vertex.position, meshToWorld[3].z, 1);
        box = {glm::min(box.min, vertex.position), glm::max(box.max, vertex.position)};
    }
    return box;
}

/// A piece may join an earlier call with its paint when it touches nothing that later calls draw: the picture is the
/// same, and a row of buttons with captions takes two calls in all, not two each.
std::size_t DrawList::FindCall(const Paint& paint, const Box& box)
{
    std::size_t call = calls.size();
    while (call > passes.back().firstCall && calls[call - 1].paint != paint)
        --call;

    const auto canJoin = [&](std::size_t candidate) {
        std::uint32_t indicesOnTop = 0;
        for (const Call& later : Calls().subspan(candidate + 1))
            indicesOnTop += later.indexCount;

        std::size_t passed = 0;
        for (auto piece = pieces.rbegin(); indicesOnTop > 0; ++piece)
        {
            if (piece->call <= candidate)
                continue;
            if (++passed > MaxPiecesToPass || piece->box.Overlaps(box))
                return false;
            indicesOnTop -= piece->indexCount;
        }
        return true;
    };
    if (call > passes.back().firstCall && canJoin(call - 1))
        return call - 1;

    calls.push_back({paint});
    return calls.size() - 1;
}

} // namespace fizzmere
