#include "engine/render/DrawList.h"

#include "core/Error.h"
#include "core/math/Lanes.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

namespace fizzmere {
namespace {

/// How many earlier pieces a new one is compared with before it gives up on sharing their draw call.
constexpr std::size_t MaxPiecesToPass = 256;

/// How many pairs of small boxes a new piece may compare in all before it gives up on sharing a draw call.
constexpr std::size_t MaxBoxesToCompare = 4096;

/// The stretch bits of new vertices are cleared this many at a time; the list keeps room for one such run past its
/// vertices.
constexpr std::size_t StretchRun = 16;

/// The triangles that share one small box.
constexpr std::size_t TrianglesInABox = 2;

/// The ripple of the wave shaders: its height, and its phase change per unit, both in board units.
constexpr float WaveHeight = 2;
constexpr float WaveDensity = 0.045f;

/// With colours multiplied by their alpha, additive blending is alpha blending that covers nothing. The two can
/// therefore share a draw call.
///
/// The four channels go side by side, each by Pixel::From's steps, since vertices change colour often: a particle's
/// fades as it lives, and a caption's runs from its top to its bottom.
Pixel Premultiply(const Color& color, BlendMode blend)
{
    using Channels = float __attribute__((ext_vector_type(4)));
    using Words = std::int32_t __attribute__((ext_vector_type(4)));
    static_assert(std::endian::native == std::endian::little,
                  "A pixel's channels are its word's bytes from the lowest");

    const float alpha = std::clamp(color.a, 0.f, 1.f);
    Channels channels = Channels{color.r, color.g, color.b, 0} * alpha;
    channels.w = blend == BlendMode::Additive ? 0 : alpha;
    // 0 and not-a-number give 0, as Pixel::From's comparisons do.
    const Words below = channels < 1.f;
    const Words above = channels > 0.f;
    const Words clampedBits =
        ((below & std::bit_cast<Words>(channels)) | (~below & std::bit_cast<Words>(Channels(1.f)))) & above;
    using Bytes = std::uint32_t __attribute__((ext_vector_type(4)));
    const Bytes bytes = __builtin_convertvector(
        __builtin_convertvector(std::bit_cast<Channels>(clampedBits) * 255.f + 0.5f, Words), Bytes);
    return std::bit_cast<Pixel>(bytes.x | bytes.y << 8 | bytes.z << 16 | bytes.w << 24);
}

DrawList::Paint PaintOf(const Material& material, Texture* white)
{
    const Shader& shader = material.GetShader();
    return {material.MainTexture() ? material.MainTexture().Get() : white,
            shader.blend == BlendMode::Additive ? BlendMode::Alpha : shader.blend, shader.shading};
}

/// The texture's place among the call's, or -1.
int PlaceOfTexture(const DrawList::Call& call, const Texture* texture)
{
    const auto found = std::ranges::find(call.Textures(), texture, &Ref<Texture>::Get);
    return found == call.Textures().end() ? -1 : static_cast<int>(found - call.Textures().begin());
}

/// One float for each corner of a quad, in the order of Quad::Corners.
using Corners = float __attribute__((ext_vector_type(4)));

/// In each lane, `below < above ? ifBelow : otherwise`.
Corners Lower(Corners below, Corners above, Corners ifBelow, Corners otherwise)
{
    using Words = std::int32_t __attribute__((ext_vector_type(4)));
    const Words isBelow = below < above;
    return std::bit_cast<Corners>((isBelow & std::bit_cast<Words>(ifBelow)) |
                                  (~isBelow & std::bit_cast<Words>(otherwise)));
}

/// In each lane the lower of the two, or `than` where `value` is no number, as glm::min(than, value) gives it.
Corners Lower(Corners value, Corners than)
{
    return Lower(value, than, value, than);
}

/// The x and y of `matrix * (point, 1)`, added up in the order of glm's product, so that the two agree to the bit.
Vector2 TransformToXY(const Matrix& matrix, Vector3 point)
{
    return (Vector2(matrix[0]) * point.x + Vector2(matrix[1]) * point.y) +
           (Vector2(matrix[2]) * point.z + Vector2(matrix[3]));
}

// The helpers of eight lanes, and the lambdas below that take or give lanes, are always inlined, into callers with
// AVX or without, so that no call passes their vectors: a call between the two would pass them differently.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wpsabi"

static_assert(LaneCount == DrawList::QuadColumns::Run);

/// One channel of Premultiply's, rounded to its byte, in each lane.
[[gnu::always_inline]] inline LaneWords ChannelByte(Lanes channel)
{
    const Lanes clamped = Select(channel < 1.f, channel, Lanes(1.f));
    const Lanes kept = __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneWords, clamped) & (channel > 0.f));
    return __builtin_convertvector(kept * 255.f + 0.5f, LaneWords);
}

/// Premultiply's pixel of each lane's colour, by its steps, as a word.
[[gnu::always_inline]] inline LaneWords PremultiplyLanes(Lanes red, Lanes green, Lanes blue, Lanes opacity,
                                                         BlendMode blend)
{
    const Lanes alpha = Select(opacity < 0.f, Lanes(0.f), Select(1.f < opacity, Lanes(1.f), opacity));
    const LaneWords kept = blend == BlendMode::Additive ? LaneWords(0) : ChannelByte(alpha);
    return ChannelByte(red * alpha) | ChannelByte(green * alpha) << 8 | ChannelByte(blue * alpha) << 16 | kept << 24;
}

/// The position, texture coordinates, pixel and texture of eight vertices, one in each lane, written to the vertex at
/// `out` and every fourth vertex after it: the same corner of eight quads.
[[gnu::always_inline]] inline void PutCorners(std::byte* out, Lanes x, Lanes y, Lanes u, Lanes v,
                                              Lanes pixelAndTexture0, Lanes pixelAndTexture1)
{
    static_assert(sizeof(DrawList::Vertex) == 6 * sizeof(float) && offsetof(DrawList::Vertex, color) == 16);
    using Four = float __attribute__((ext_vector_type(4)));
    using Two = float __attribute__((ext_vector_type(2)));
    const Lanes positions0 = __builtin_shufflevector(x, y, 0, 8, 1, 9, 4, 12, 5, 13);
    const Lanes positions1 = __builtin_shufflevector(x, y, 2, 10, 3, 11, 6, 14, 7, 15);
    const Lanes uvs0 = __builtin_shufflevector(u, v, 0, 8, 1, 9, 4, 12, 5, 13);
    const Lanes uvs1 = __builtin_shufflevector(u, v, 2, 10, 3, 11, 6, 14, 7, 15);
    // Each holds the first sixteen bytes of two vertices, of the quads in its name.
    const Lanes quads04 = __builtin_shufflevector(positions0, uvs0, 0, 1, 8, 9, 4, 5, 12, 13);
    const Lanes quads15 = __builtin_shufflevector(positions0, uvs0, 2, 3, 10, 11, 6, 7, 14, 15);
    const Lanes quads26 = __builtin_shufflevector(positions1, uvs1, 0, 1, 8, 9, 4, 5, 12, 13);
    const Lanes quads37 = __builtin_shufflevector(positions1, uvs1, 2, 3, 10, 11, 6, 7, 14, 15);
    const auto put = [out](std::size_t quad, Four front, Two back) {
        std::byte* const vertex = out + 4 * sizeof(DrawList::Vertex) * quad;
        std::memcpy(vertex, &front, sizeof front);
        std::memcpy(vertex + sizeof front, &back, sizeof back);
    };
    put(0, quads04.lo, pixelAndTexture0.s01);
    put(1, quads15.lo, pixelAndTexture0.s23);
    put(2, quads26.lo, pixelAndTexture1.s01);
    put(3, quads37.lo, pixelAndTexture1.s23);
    put(4, quads04.hi, pixelAndTexture0.s45);
    put(5, quads15.hi, pixelAndTexture0.s67);
    put(6, quads26.hi, pixelAndTexture1.s45);
    put(7, quads37.hi, pixelAndTexture1.s67);
}

/// What AddQuads's loop reads besides the quads, and what it gives back: the box around the corners, and the
/// pixels' bits together, which are 0 when every corner is transparent.
struct QuadRun
{
    const Matrix* toWorld = nullptr;
    const Matrix* toClip = nullptr;
    /// The first pending index of the quads, and the place of their first vertex in the list.
    std::byte* indices = nullptr;
    std::uint32_t base = 0;
    float z = 0;
    Color tint;
    BlendMode blend = BlendMode::Alpha;
    Vector2 textureOffset;
    /// The place of the texture in its call, which every vertex takes.
    float texture = 0;
    bool isInTheWorld = false;
    bool ignoresColor = false;

    struct
    {
        Vector2 min;
        Vector2 max;
    } box;
    std::uint32_t seen = 0;
};

/// The lowest of the lanes, none of which is no number, in three steps across them. Of a zero and a negative zero,
/// either may come, which no comparison tells apart.
[[gnu::always_inline]] inline float LowestLane(Lanes lanes)
{
    const Lanes half = __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3);
    lanes = Select(half < lanes, half, lanes);
    const Lanes quarter = __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5);
    lanes = Select(quarter < lanes, quarter, lanes);
    const Lanes eighth = __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
    lanes = Select(eighth < lanes, eighth, lanes);
    return lanes[0];
}

/// Eight indices side by side.
using QuadIndices = std::uint32_t __attribute__((ext_vector_type(8)));

/// The 48 indices of eight quads from the first one's first corner, as Mesh::AddQuad gives each its two triangles.
constexpr QuadIndices EightQuads[] = {{0, 1, 2, 0, 2, 3, 4, 5},         {6, 4, 6, 7, 8, 9, 10, 8},
                                      {10, 11, 12, 13, 14, 12, 14, 15}, {16, 17, 18, 16, 18, 19, 20, 21},
                                      {22, 20, 22, 23, 24, 25, 26, 24}, {26, 27, 28, 29, 30, 28, 30, 31}};

/// Each corner of eight quads at a time, by the same steps as Quad::Position, Quad::Uv and TransformToXY, so that
/// the vertices agree to the bit with those of a mesh of the quads, and the indices of their triangles. The last few
/// quads go into eight lanes too, past which the columns may be read, and `out` and the indices written up to the
/// run's end, though nothing there is drawn.
template <bool InTheWorld, bool IgnoresColor>
[[gnu::always_inline]] inline void WriteQuadsAs(const DrawList::QuadColumns& columns, DrawList::Vertex* out,
                                                QuadRun& run)
{
    // Copies, which the loop keeps in registers, as in AddVertices.
    const DrawList::QuadColumns quads = columns;
    const Matrix toWorld = *run.toWorld;
    const Matrix& toClip = *run.toClip;
    const Color tint = run.tint;
    const BlendMode blend = run.blend;
    const Vector2 textureOffset = run.textureOffset;
    const Lanes texture(run.texture);
    const Vector2 clipOffset{toClip[2].x * run.z + toClip[3].x, toClip[2].y * run.z + toClip[3].y};
    const Vector2 toClipX(toClip[0]);
    const Vector2 toClipY(toClip[1]);
    std::byte* index = run.indices;
    QuadIndices firstIndices(run.base);
    // A shader that ignores the colours has one pixel for all.
    const LaneWords onlyPixel(std::bit_cast<std::int32_t>(Premultiply(tint, blend)));
    LaneWords seen = IgnoresColor ? onlyPixel : LaneWords(0);

    // The box in each lane, by the steps of glm::min and glm::max: a corner that is no number is passed over, and
    // so is a lane past the quads, which holds no number. It comes to the same box as taking the corners one at a
    // time.
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    Lanes lowestX(Infinity);
    Lanes lowestY(Infinity);
    Lanes highestX(-Infinity);
    Lanes highestY(-Infinity);
    constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr Lanes LanePlaces{0, 1, 2, 3, 4, 5, 6, 7};

    for (std::size_t first = 0; first < quads.count; first += LaneCount)
    {
        const std::size_t filled = std::min(LaneCount, quads.count - first);
        const auto lanes = [first](const float* column)
                               __attribute__((always_inline)) { return LoadLanes(column + first); };
        // Past the last quad, no number: it makes each corner none, which the box passes over.
        const LaneWords isQuad = LanePlaces < static_cast<float>(filled);
        Lanes centerX = lanes(quads.centerX);
        if (filled < LaneCount)
            centerX = Select(isQuad, centerX, Lanes(NotANumber));

        LaneWords pixels = onlyPixel;
        if constexpr (!IgnoresColor)
        {
            pixels = PremultiplyLanes(lanes(quads.red) * tint.r, lanes(quads.green) * tint.g,
                                      lanes(quads.blue) * tint.b, lanes(quads.alpha) * tint.a, blend);
            if (filled < LaneCount)
                pixels &= isQuad;
            seen |= pixels;
        }
        const Lanes pixelBits = __builtin_bit_cast(Lanes, pixels);
        const Lanes pixelAndTexture0 = __builtin_shufflevector(pixelBits, texture, 0, 8, 1, 9, 4, 12, 5, 13);
        const Lanes pixelAndTexture1 = __builtin_shufflevector(pixelBits, texture, 2, 10, 3, 11, 6, 14, 7, 15);

        const Lanes centerY = lanes(quads.centerY);
        const Lanes pointZ = lanes(quads.centerZ) + 0.f;
        const Lanes worldOffsetX = toWorld[2].x * pointZ + toWorld[3].x;
        const Lanes worldOffsetY = toWorld[2].y * pointZ + toWorld[3].y;
        const Lanes acrossX = lanes(quads.acrossX);
        const Lanes acrossY = lanes(quads.acrossY);
        const Lanes upX = lanes(quads.upX);
        const Lanes upY = lanes(quads.upY);
        const Lanes textureX = lanes(quads.textureX);
        const Lanes textureY = lanes(quads.textureY);
        const Lanes textureWidth = lanes(quads.textureWidth);
        const Lanes textureHeight = lanes(quads.textureHeight);
        std::byte* const to = reinterpret_cast<std::byte*>(out + 4 * first);
        // Bottom left, bottom right, top right, top left, as Quad::Corners.
        const auto corner = [&](std::size_t place, float right, float up, float u,
                                float v) __attribute__((always_inline)) {
            const Lanes x = centerX + (acrossX * right + upX * up);
            const Lanes y = centerY + (acrossY * right + upY * up);
            const Lanes worldX = (toWorld[0].x * x + toWorld[1].x * y) + worldOffsetX;
            const Lanes worldY = (toWorld[0].y * x + toWorld[1].y * y) + worldOffsetY;
            Lanes positionX = worldX;
            Lanes positionY = worldY;
            if constexpr (!InTheWorld)
            {
                positionX = (toClipX.x * worldX + toClipY.x * worldY) + clipOffset.x;
                positionY = (toClipX.y * worldX + toClipY.y * worldY) + clipOffset.y;
            }
            PutCorners(to + place * sizeof(DrawList::Vertex), positionX, positionY,
                       (textureX + textureWidth * u) + textureOffset.x,
                       (textureY + textureHeight * v) + textureOffset.y, pixelAndTexture0, pixelAndTexture1);
            lowestX = Select(positionX < lowestX, positionX, lowestX);
            lowestY = Select(positionY < lowestY, positionY, lowestY);
            highestX = Select(highestX < positionX, positionX, highestX);
            highestY = Select(highestY < positionY, positionY, highestY);
        };
        corner(0, -0.5f, -0.5f, 0, 0);
        corner(1, 0.5f, -0.5f, 1, 0);
        corner(2, 0.5f, 0.5f, 1, 1);
        corner(3, -0.5f, 0.5f, 0, 1);

        // Each quad's six from its first corner.
        for (const QuadIndices& part : EightQuads)
        {
            const QuadIndices indices = firstIndices + part;
            std::memcpy(index, &indices, sizeof indices);
            index += sizeof indices;
        }
        firstIndices += 32;
    }

    run.box = {{LowestLane(lowestX), LowestLane(lowestY)}, {-LowestLane(-highestX), -LowestLane(-highestY)}};
    run.seen = static_cast<std::uint32_t>(__builtin_reduce_or(seen));
}

/// Once for each kind of shader, so that the loop itself does not ask.
[[gnu::always_inline]] inline void WriteQuadsFor(const DrawList::QuadColumns& quads, DrawList::Vertex* out,
                                                 QuadRun& run)
{
    if (run.isInTheWorld)
        run.ignoresColor ? WriteQuadsAs<true, true>(quads, out, run) : WriteQuadsAs<true, false>(quads, out, run);
    else
        run.ignoresColor ? WriteQuadsAs<false, true>(quads, out, run) : WriteQuadsAs<false, false>(quads, out, run);
}

void WriteQuads(const DrawList::QuadColumns& quads, DrawList::Vertex* out, QuadRun& run)
{
    RunInLanes([&]() __attribute__((always_inline)) { WriteQuadsFor(quads, out, run); });
}

#pragma clang diagnostic pop

/// `one == other`, its four channels compared side by side.
[[gnu::always_inline]] inline bool IsSameColor(const Color& one, const Color& other)
{
    using Channels = float __attribute__((ext_vector_type(4)));
    const Channels a{one.r, one.g, one.b, one.a};
    const Channels b{other.r, other.g, other.b, other.a};
    return __builtin_reduce_and(a == b) != 0;
}

/// What AddVertices's loop reads besides the mesh's lists, as QuadRun is for the quads.
struct VertexRun
{
    const Matrix* toWorld = nullptr;
    const Matrix* toClip = nullptr;
    float z = 0;
    Color tint;
    BlendMode blend = BlendMode::Alpha;
    Vector2 textureOffset;
    /// As in QuadRun.
    float texture = 0;
    bool isInTheWorld = false;
    const Vector3* positions = nullptr;
    const Vector2* uvs = nullptr;
    std::size_t uvCount = 0;
    const Color* colors = nullptr;
    /// None when the shader ignores the colours.
    std::size_t colorCount = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

/// The box around the vertices that a run wrote, and their pixels' bits together, which are 0 when every one is
/// transparent.
struct WrittenVertices
{
    Vector2 min;
    Vector2 max;
    std::uint32_t seen = 0;
};

/// Four vertices of one pixel and texture, with their places in the viewport and each its uv plus the offset, as one
/// at a time writes them. Gives the vertex after them.
[[gnu::always_inline]] inline DrawList::Vertex* PutFour(DrawList::Vertex* out, Corners x, Corners y, const Vector2* uvs,
                                                        Vector2 offset, Pixel pixel, float texture)
{
    static_assert(sizeof(DrawList::Vertex) == 6 * sizeof(float) && offsetof(DrawList::Vertex, uv) == 8 &&
                  offsetof(DrawList::Vertex, color) == 16 && offsetof(DrawList::Vertex, texture) == 20);
    using Two = float __attribute__((ext_vector_type(2)));
    const Corners uvOffset{offset.x, offset.y, offset.x, offset.y};
    Corners uvs01;
    Corners uvs23;
    std::memcpy(&uvs01, uvs, sizeof uvs01);
    std::memcpy(&uvs23, uvs + 2, sizeof uvs23);
    uvs01 += uvOffset;
    uvs23 += uvOffset;
    const Corners xy01 = __builtin_shufflevector(x, y, 0, 4, 1, 5);
    const Corners xy23 = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    const Two pixelAndTexture{std::bit_cast<float>(pixel), texture};
    const auto put = [out, pixelAndTexture](std::size_t at, Corners front) {
        auto* const vertex = reinterpret_cast<std::byte*>(out + at);
        std::memcpy(vertex, &front, sizeof front);
        std::memcpy(vertex + sizeof front, &pixelAndTexture, sizeof pixelAndTexture);
    };
    put(0, __builtin_shufflevector(xy01, uvs01, 0, 1, 4, 5));
    put(1, __builtin_shufflevector(xy01, uvs01, 2, 3, 6, 7));
    put(2, __builtin_shufflevector(xy23, uvs23, 0, 1, 4, 5));
    put(3, __builtin_shufflevector(xy23, uvs23, 2, 3, 6, 7));
    return out + 4;
}

/// The lanes need the matrices' numbers spread over them first, which a mesh of a few quads, as most are, does not
/// make up for: such a mesh goes one vertex at a time.
constexpr std::size_t FewestInLanes = 16;

/// `HasAll` when every vertex of the run has a uv and a colour of its own, as most meshes' vertices do: then the loop
/// need not ask for each. `InLanes` when the run holds at least FewestInLanes vertices; without it, the loop that
/// takes one at a time needs nothing made ready for the lanes.
template <bool InTheWorld, bool HasAll, bool InLanes>
[[gnu::always_inline]] inline WrittenVertices WriteVerticesAs(DrawList::Vertex* out, const VertexRun& run)
{
    // Copies, which the loop keeps in registers: the vertices that it writes might otherwise hold them, for all that
    // the compiler knows.
    const Matrix toWorld = *run.toWorld;
    const Matrix toClip = *run.toClip;
    const float z = run.z;
    const Color tint = run.tint;
    const BlendMode blend = run.blend;
    const Vector2 textureOffset = run.textureOffset;
    const float texture = run.texture;
    const Vector3* positions = run.positions;
    const Vector2* uvs = run.uvs;
    const std::size_t uvCount = run.uvCount;
    const Color* colors = run.colors;
    const std::size_t colorCount = run.colorCount;
    const std::size_t start = run.start;
    const std::size_t end = run.end;

    constexpr float Infinity = std::numeric_limits<float>::infinity();
    Vector2 boxMin(Infinity);
    Vector2 boxMax(-Infinity);

    // Neighbouring vertices mostly share a colour, which is compared as the mesh holds it, before the tint. A pixel is
    // held as one word, which is seen when it is not 0.
    const auto colorAt = [&](std::size_t i) { return HasAll || i < colorCount ? colors[i] : Color::White(); };
    const auto tinted = [&](std::size_t i) { return HasAll || i < colorCount ? colors[i] * tint : tint; };
    Color lastColor = colorAt(start);
    Pixel lastPixel = Premultiply(tinted(start), blend);
    std::uint32_t seen = std::bit_cast<std::uint32_t>(lastPixel);
    const auto takeColor = [&](std::size_t i) {
        if (const Color color = colorAt(i); !IsSameColor(color, lastColor))
        {
            lastColor = color;
            lastPixel = Premultiply(tinted(i), blend);
            seen |= std::bit_cast<std::uint32_t>(lastPixel);
        }
    };
    const auto put = [&](std::size_t i, float x, float y) {
        takeColor(i);
        out->position = {x, y};
        out->uv = (HasAll || i < uvCount ? uvs[i] : Vector2()) + textureOffset;
        out->color = lastPixel;
        out->texture = texture;
        ++out;
    };
    // Four vertices go side by side, one in each lane, each by the same steps as TransformToXY, so that they land
    // where one at a time would put them to the bit; the last few go one at a time.
    std::size_t i = start;
    if constexpr (InLanes)
    {
        Corners lowestX(Infinity);
        Corners lowestY(Infinity);
        Corners highestX(-Infinity);
        Corners highestY(-Infinity);
        for (; i + 4 <= end; i += 4)
        {
            const Vector3* at = positions + i;
            const Corners pointX{at[0].x, at[1].x, at[2].x, at[3].x};
            const Corners pointY{at[0].y, at[1].y, at[2].y, at[3].y};
            const Corners pointZ{at[0].z, at[1].z, at[2].z, at[3].z};
            const Corners worldX =
                (toWorld[0].x * pointX + toWorld[1].x * pointY) + (toWorld[2].x * pointZ + toWorld[3].x);
            const Corners worldY =
                (toWorld[0].y * pointX + toWorld[1].y * pointY) + (toWorld[2].y * pointZ + toWorld[3].y);
            Corners positionX = worldX;
            Corners positionY = worldY;
            if constexpr (!InTheWorld)
            {
                positionX = (toClip[0].x * worldX + toClip[1].x * worldY) + (toClip[2].x * z + toClip[3].x);
                positionY = (toClip[0].y * worldX + toClip[1].y * worldY) + (toClip[2].y * z + toClip[3].y);
            }
            if (HasAll && IsSameColor(colors[i], lastColor) && IsSameColor(colors[i + 1], lastColor) &&
                IsSameColor(colors[i + 2], lastColor) && IsSameColor(colors[i + 3], lastColor))
                out = PutFour(out, positionX, positionY, uvs + i, textureOffset, lastPixel, texture);
            else
            {
                // One lane at a time by name, so that each is read straight from its register.
                put(i, positionX[0], positionY[0]);
                put(i + 1, positionX[1], positionY[1]);
                put(i + 2, positionX[2], positionY[2]);
                put(i + 3, positionX[3], positionY[3]);
            }
            lowestX = Lower(positionX, lowestX);
            lowestY = Lower(positionY, lowestY);
            highestX = Lower(highestX, positionX, positionX, highestX);
            highestY = Lower(highestY, positionY, positionY, highestY);
        }
        for (int lane = 0; lane < 4; ++lane)
        {
            boxMin = glm::min(boxMin, Vector2(lowestX[lane], lowestY[lane]));
            boxMax = glm::max(boxMax, Vector2(highestX[lane], highestY[lane]));
        }
    }
    // One at a time, two numbers side by side: the matrices' columns need no spreading first.
    using Pair = float __attribute__((ext_vector_type(2)));
    using PairWords = std::int32_t __attribute__((ext_vector_type(2)));
    const auto pair = [](const auto& vector) { return Pair{vector.x, vector.y}; };
    const Pair world0 = pair(toWorld[0]);
    const Pair world1 = pair(toWorld[1]);
    const Pair world2 = pair(toWorld[2]);
    const Pair world3 = pair(toWorld[3]);
    const Pair clip0 = pair(toClip[0]);
    const Pair clip1 = pair(toClip[1]);
    const Pair clipOffset = pair(toClip[2]) * z + pair(toClip[3]);
    const Pair uvOffset = pair(textureOffset);
    // By the steps of glm::min and glm::max, as the lanes take them.
    const auto lower = [](Pair below, Pair above, Pair ifBelow, Pair otherwise) {
        const PairWords isBelow = below < above;
        return std::bit_cast<Pair>((isBelow & std::bit_cast<PairWords>(ifBelow)) |
                                   (~isBelow & std::bit_cast<PairWords>(otherwise)));
    };
    Pair lowest = pair(boxMin);
    Pair highest = pair(boxMax);
    for (; i < end; ++i, ++out)
    {
        takeColor(i);
        const Vector3 point = positions[i];
        const Pair world = (world0 * point.x + world1 * point.y) + (world2 * point.z + world3);
        Pair position = world;
        if constexpr (!InTheWorld)
            position = (clip0 * world.x + clip1 * world.y) + clipOffset;
        const Pair uv = (HasAll || i < uvCount ? pair(uvs[i]) : Pair(0.f)) + uvOffset;
        out->position = {position.x, position.y};
        out->uv = {uv.x, uv.y};
        out->color = lastPixel;
        out->texture = texture;
        lowest = lower(position, lowest, position, lowest);
        highest = lower(highest, position, position, highest);
    }
    boxMin = {lowest.x, lowest.y};
    boxMax = {highest.x, highest.y};
    return {boxMin, boxMax, seen};
}

/// Once for each kind of shader and mesh, so that the loops themselves do not ask.
[[gnu::always_inline]] inline WrittenVertices WriteVerticesFor(DrawList::Vertex* out, const VertexRun& run)
{
    const auto inLanesOrNot = [&]<bool InTheWorld, bool HasAll>() __attribute__((always_inline)) {
        return run.end - run.start >= FewestInLanes ? WriteVerticesAs<InTheWorld, HasAll, true>(out, run)
                                                    : WriteVerticesAs<InTheWorld, HasAll, false>(out, run);
    };
    if (run.end <= run.uvCount && run.end <= run.colorCount)
        return run.isInTheWorld ? inLanesOrNot.operator()<true, true>() : inLanesOrNot.operator()<false, true>();
    return run.isInTheWorld ? inLanesOrNot.operator()<true, false>() : inLanesOrNot.operator()<false, false>();
}

/// The lowest and the highest of a mesh's indices.
struct IndexRange
{
    int first = 0;
    int last = 0;
};

/// Writes `base` plus each index to `out`, and gives their range. Four at a time; the last few as the four that end
/// the list, which writes some twice, since a mesh mostly holds a few quads: six or twelve indices.
[[gnu::always_inline]] inline IndexRange CopyIndicesAs(std::span<const int> indices, std::uint32_t base,
                                                       std::uint32_t* out)
{
    using Four = std::int32_t __attribute__((ext_vector_type(4)));
    using UnsignedFour = std::uint32_t __attribute__((ext_vector_type(4)));
    const std::size_t count = indices.size();
    if (count < 4)
    {
        IndexRange range{indices.front(), indices.front()};
        for (std::size_t i = 0; i < count; ++i)
        {
            range = {std::min(range.first, indices[i]), std::max(range.last, indices[i])};
            out[i] = base + static_cast<std::uint32_t>(indices[i]);
        }
        return range;
    }
    const UnsignedFour offset(base);
    Four lowest;
    std::memcpy(&lowest, indices.data(), sizeof lowest);
    Four highest = lowest;
    const auto take = [&](std::size_t at) __attribute__((always_inline)) {
        Four four;
        std::memcpy(&four, indices.data() + at, sizeof four);
        lowest = __builtin_elementwise_min(lowest, four);
        highest = __builtin_elementwise_max(highest, four);
        // In the unsigned words that the list holds, as base + index wraps.
        const UnsignedFour moved = std::bit_cast<UnsignedFour>(four) + offset;
        std::memcpy(out + at, &moved, sizeof moved);
    };
    for (std::size_t at = 0; at + 4 < count; at += 4)
        take(at);
    take(count - 4);
    return {__builtin_reduce_min(lowest), __builtin_reduce_max(highest)};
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

/// `vertices` hold world positions, which the material's shader moves, and which then go into the viewport. Gives the
/// box around them there.
std::pair<Vector2, Vector2> MoveInTheWorld(std::span<DrawList::Vertex> vertices, const Material& material,
                                           const Matrix& worldToClip, float z)
{
    if (material.GetShader().vertexEffect == VertexEffect::Wave)
        ApplyWave(vertices, material);
    else
        ApplyCameraRect(vertices, material);
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    std::pair around{Vector2(Infinity), Vector2(-Infinity)};
    for (DrawList::Vertex& vertex : vertices)
    {
        vertex.position = TransformToXY(worldToClip, Vector3(vertex.position, z));
        around = {glm::min(around.first, vertex.position), glm::max(around.second, vertex.position)};
    }
    return around;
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
    vertexCount = 0;
    indexCount = 0;
}

void DrawList::Reserve(std::size_t vertexCount, std::size_t indexCount)
{
    // Written once now, as growing would write it: the busiest frames would otherwise wait for its fresh pages.
    vertices.resize(std::max(vertices.size(), vertexCount));
    stretches.resize(std::max(stretches.size(), vertexCount + StretchRun));
    indices.resize(std::max(indices.size(), indexCount));
    pendingIndices.resize(std::max(pendingIndices.size(), indexCount));
}

void DrawList::BeginPass(const Camera& camera)
{
    passes.push_back({.target = camera.targetTexture, .pixelRect = camera.PixelRect(), .firstCall = calls.size()});
    if (camera.clearMode == ClearMode::SolidColor)
        passes.back().clearColor = camera.backgroundColor;
    worldToClip = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    white = Texture::White().Get();
    pieces.clear();
    boxes.clear();
    pendingIndexCount = 0;
}

DrawList::Vertex* DrawList::GrowVertices(std::size_t count)
{
    const std::size_t base = vertexCount;
    vertexCount += count;
    if (vertices.size() < vertexCount)
    {
        vertices.resize(vertexCount);
        stretches.resize(vertexCount + StretchRun);
    }
    // A run at a time, which may pass the count into the room beyond it; a mesh mostly holds a few quads.
    static_assert(StretchesNothing == 0);
    for (std::size_t at = 0; at < count; at += StretchRun)
        std::memset(stretches.data() + base + at, 0, StretchRun);
    return vertices.data() + base;
}

std::uint32_t* DrawList::GrowPendingIndices(std::size_t count)
{
    pendingIndexCount += count;
    if (pendingIndices.size() < pendingIndexCount)
        pendingIndices.resize(pendingIndexCount);
    return pendingIndices.data() + pendingIndexCount - count;
}

namespace {

/// Asked once, as the program starts, so that an Add is only a jump to its way.
const bool hasAvx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));

} // namespace

void DrawList::Add(const Mesh& mesh, const Matrix& meshToWorld, const Material& material, int subMesh)
{
    hasAvx ? AddWithAvx(mesh, meshToWorld, material, subMesh) : AddWithoutAvx(mesh, meshToWorld, material, subMesh);
}

/// Out of line as AddWithAvx is, so that Add itself saves no registers.
[[gnu::noinline]] void DrawList::AddWithoutAvx(const Mesh& mesh, const Matrix& meshToWorld, const Material& material,
                                               int subMesh)
{
    AddMesh(mesh, meshToWorld, material, subMesh);
}

/// The whole of a mesh's way into the list, also made for processors with AVX: its broadcasts of the matrices'
/// numbers, its three-operand forms and its lower and higher of four indices at once take the same steps, to the bit,
/// in fewer instructions. A mesh mostly holds a quad or two, so the choice is made once for the mesh, and its indices
/// and vertices are written without a call each.
[[gnu::target("avx")]] void DrawList::AddWithAvx(const Mesh& mesh, const Matrix& meshToWorld, const Material& material,
                                                 int subMesh)
{
    AddMesh(mesh, meshToWorld, material, subMesh);
}

[[gnu::always_inline]] inline void DrawList::AddMesh(const Mesh& mesh, const Matrix& meshToWorld,
                                                     const Material& material, int subMesh)
{
    const std::span<const int> all = mesh.Triangles(subMesh);
    const auto triangles = all.first(all.size() / 3 * 3);
    if (triangles.empty())
        return;
    // The indices are copied as they are looked over, as if the mesh's vertices were written from its first; a mesh
    // whose triangles start further in, as a later sub-mesh's may, has them moved back after.
    const auto base = static_cast<std::uint32_t>(vertexCount);
    const std::size_t at = pendingIndexCount;
    std::uint32_t* out = GrowPendingIndices(triangles.size());
    const auto [first, last] = CopyIndicesAs(triangles, base, out);
    if (first < 0 || last >= mesh.VertexCount())
    {
        pendingIndexCount = at;
        throw Error(ErrorKind::IndexOutOfRange, "A mesh has a triangle with a vertex that it does not hold");
    }
    if (first != 0)
        for (std::uint32_t& index : std::span(out, triangles.size()))
            index -= static_cast<std::uint32_t>(first);

    const Paint paint = PaintOf(material, white);
    const int latest = PlaceInLatestCall(paint);
    const Box box = AddVertices(mesh, meshToWorld, material, first, last, std::max(latest, 0));
    AddPiece(base, at, box, paint, latest);
}

void DrawList::AddQuads(const QuadColumns& quads, const Matrix& meshToWorld, const Material& material)
{
    if (quads.count == 0)
        return;
    const Shader& shader = material.GetShader();
    const Paint paint = PaintOf(material, white);
    const int latest = PlaceInLatestCall(paint);
    const std::size_t base = vertexCount;
    // The writer fills whole runs of quads, so the list holds room up to the last run's end, past the count, and so
    // do the pending indices: the quads' six each from their first corner, eight quads at a time.
    const std::size_t runs = (quads.count + QuadColumns::Run - 1) / QuadColumns::Run;
    const std::size_t runEnd = base + 4 * QuadColumns::Run * runs;
    if (vertices.size() < runEnd)
    {
        vertices.resize(runEnd);
        stretches.resize(runEnd + StretchRun);
    }
    const std::size_t at = pendingIndexCount;
    GrowPendingIndices(6 * quads.count);
    if (pendingIndices.size() < at + 6 * QuadColumns::Run * runs)
        pendingIndices.resize(at + 6 * QuadColumns::Run * runs);
    QuadRun run{.toWorld = &meshToWorld,
                .toClip = &worldToClip,
                .indices = reinterpret_cast<std::byte*>(pendingIndices.data() + at),
                .base = static_cast<std::uint32_t>(base),
                .z = meshToWorld[3].z,
                .tint = material.Tint(),
                .blend = shader.blend,
                .textureOffset = material.TextureOffset(),
                .texture = static_cast<float>(std::max(latest, 0)),
                .isInTheWorld =
                    shader.vertexEffect == VertexEffect::Wave || shader.vertexEffect == VertexEffect::CameraRect,
                .ignoresColor = shader.vertexEffect == VertexEffect::IgnoreColor};
    // The room is there already, up to the last run's end and a run of stretch bits past it: the bits of the quads'
    // vertices are cleared with one call, as far as GrowVertices's runs would clear them.
    vertexCount += 4 * quads.count;
    static_assert(StretchesNothing == 0);
    std::memset(stretches.data() + base, 0, (4 * quads.count + StretchRun - 1) / StretchRun * StretchRun);
    WriteQuads(quads, vertices.data() + base, run);
    Box box{run.box.min, run.box.max};

    AddPiece(static_cast<std::uint32_t>(base), at, FinishVertices(base, material, box, run.seen != 0, run.z), paint,
             latest);
}

// In the callers, which mostly need no search for a call.
[[gnu::always_inline]] inline void DrawList::AddPiece(std::uint32_t base, std::size_t firstIndex, const Box& box,
                                                      const Paint& paint, int latest)
{
    if (!box.Overlaps({Vector2(-1), Vector2(1)}))
    {
        vertexCount = base;
        pendingIndexCount = firstIndex;
        return;
    }

    Piece piece{.box = box,
                .firstIndex = static_cast<std::uint32_t>(firstIndex),
                .indexCount = static_cast<std::uint32_t>(pendingIndexCount - firstIndex)};
    // A piece in plain colour may need a call of its own kind, which FindCall decides.
    const auto [call, place] =
        latest >= 0 && paint.texture != white ? std::pair(calls.size() - 1, latest) : FindCall(paint, piece, latest);
    piece.call = call;
    // The vertices were written with the texture's place in the latest call, or the first place, which most pieces
    // end up with. Otherwise four at a time, since a particle system's quads are many.
    if (place != std::max(latest, 0))
    {
        const auto texture = static_cast<float>(place);
#pragma clang loop unroll_count(4)
        for (Vertex& vertex : std::span(vertices).subspan(base, vertexCount - base))
            vertex.texture = texture;
    }
    pieces.push_back(piece);
    calls[piece.call].indexCount += piece.indexCount;
}

void DrawList::EndPass()
{
    Pass& pass = passes.back();
    pass.callCount = calls.size() - pass.firstCall;

    auto end = static_cast<std::uint32_t>(indexCount);
    for (Call& call : std::span(calls).subspan(pass.firstCall))
    {
        call.firstIndex = end;
        end += std::exchange(call.indexCount, 0);
    }
    // Every index up to the end is written below, so growing need not clear them first.
    indexCount = end;
    if (indices.size() < indexCount)
        indices.resize(indexCount);

    for (const Piece& piece : pieces)
    {
        Call& call = calls[piece.call];
        std::copy_n(&pendingIndices[piece.firstIndex], piece.indexCount, &indices[call.firstIndex + call.indexCount]);
        call.indexCount += piece.indexCount;
    }
}

[[gnu::always_inline]] inline DrawList::Box DrawList::AddVertices(const Mesh& mesh, const Matrix& meshToWorld,
                                                                  const Material& material, int first, int last,
                                                                  int texture)
{
    const Shader& shader = material.GetShader();
    const auto start = static_cast<std::size_t>(first);
    const auto end = static_cast<std::size_t>(last) + 1;
    const std::size_t base = vertexCount;
    Vertex* out = GrowVertices(end - start);

    // Most meshes stretch nothing, and have no bits at all.
    if (start < mesh.stretches.size())
        std::copy(mesh.stretches.begin() + static_cast<std::ptrdiff_t>(start),
                  mesh.stretches.begin() + static_cast<std::ptrdiff_t>(std::min(end, mesh.stretches.size())),
                  stretches.begin() + static_cast<std::ptrdiff_t>(base));

    const VertexRun run{.toWorld = &meshToWorld,
                        .toClip = &worldToClip,
                        .z = meshToWorld[3].z,
                        .tint = material.Tint(),
                        .blend = shader.blend,
                        .textureOffset = material.TextureOffset(),
                        .texture = static_cast<float>(texture),
                        .isInTheWorld = shader.vertexEffect == VertexEffect::Wave ||
                                        shader.vertexEffect == VertexEffect::CameraRect,
                        .positions = mesh.vertices.data(),
                        .uvs = mesh.uvs.data(),
                        .uvCount = mesh.uvs.size(),
                        .colors = mesh.colors.data(),
                        .colorCount = shader.vertexEffect == VertexEffect::IgnoreColor ? 0 : mesh.colors.size(),
                        .start = start,
                        .end = end};
    const WrittenVertices written = WriteVerticesFor(out, run);
    return FinishVertices(base, material, Box{written.min, written.max}, written.seen != 0, run.z);
}

// Mostly nothing is left to do, which the callers see without a call.
[[gnu::always_inline]] inline DrawList::Box DrawList::FinishVertices(std::size_t base, const Material& material,
                                                                     const Box& box, bool isSeen, float z)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    if (!isSeen)
        return {Vector2(Infinity), Vector2(-Infinity)};
    const VertexEffect effect = material.GetShader().vertexEffect;
    if (effect != VertexEffect::Wave && effect != VertexEffect::CameraRect)
        return box;
    const auto [min, max] =
        MoveInTheWorld(std::span(vertices).subspan(base, vertexCount - base), material, worldToClip, z);
    return {min, max};
}

void DrawList::MeasureBoxes(Piece& piece)
{
    if (piece.boxCount > 0)
        return;
    piece.firstBox = static_cast<std::uint32_t>(boxes.size());
    const auto indices = std::span(pendingIndices).subspan(piece.firstIndex, piece.indexCount);
    for (std::size_t at = 0; at < indices.size(); at += 3 * TrianglesInABox)
    {
        constexpr float Infinity = std::numeric_limits<float>::infinity();
        Box around{Vector2(Infinity), Vector2(-Infinity)};
        for (const std::uint32_t index : indices.subspan(at, std::min(indices.size() - at, 3 * TrianglesInABox)))
            around = {glm::min(around.min, vertices[index].position), glm::max(around.max, vertices[index].position)};
        boxes.push_back(around);
    }
    piece.boxCount = static_cast<std::uint32_t>(boxes.size()) - piece.firstBox;
}

bool DrawList::Touch(Piece& one, Piece& other)
{
    if (!one.box.Overlaps(other.box))
        return false;
    MeasureBoxes(one);
    MeasureBoxes(other);
    const auto theirs = std::span(boxes).subspan(other.firstBox, other.boxCount);
    for (const Box& mine : std::span(boxes).subspan(one.firstBox, one.boxCount))
        if (mine.Overlaps(other.box) && std::ranges::any_of(theirs, [&](const Box& box) { return mine.Overlaps(box); }))
            return true;
    return false;
}

/// Whether the piece's triangles cover at least a quarter of the pass, which spans from -1 to 1 on each side. Only
/// a piece whose box covers that much is measured.
bool DrawList::CoversMuchOfThePass(const Piece& piece) const
{
    constexpr float Quarter = 1;
    const Vector2 inside =
        glm::max(glm::min(piece.box.max, Vector2(1)) - glm::max(piece.box.min, Vector2(-1)), Vector2(0));
    if (inside.x * inside.y < Quarter)
        return false;
    float area = 0;
    const auto indices = std::span(pendingIndices).subspan(piece.firstIndex, piece.indexCount);
    for (std::size_t at = 0; at + 2 < indices.size(); at += 3)
    {
        const Vector2 a = vertices[indices[at]].position;
        const Vector2 across = vertices[indices[at + 1]].position - a;
        const Vector2 along = vertices[indices[at + 2]].position - a;
        area += std::abs(across.x * along.y - across.y * along.x) / 2;
    }
    return area >= Quarter;
}

int DrawList::PlaceInLatestCall(const Paint& paint) const
{
    if (calls.size() <= passes.back().firstCall)
        return -1;
    const Call& latest = calls.back();
    if (latest.blend != paint.blend || latest.shading != paint.shading || latest.textureCount == 0)
        return -1;
    return PlaceOfTexture(latest, paint.texture);
}

/// A piece may join an earlier call when it touches nothing that later calls draw: the picture is the same, and a row
/// of buttons with captions takes one call in all, not two each.
bool DrawList::CanJoin(std::size_t call, Piece& piece)
{
    std::uint32_t indicesOnTop = 0;
    for (const Call& later : Calls().subspan(call + 1))
        indicesOnTop += later.indexCount;

    std::size_t passed = 0;
    std::size_t compared = 0;
    for (auto later = pieces.rbegin(); indicesOnTop > 0; ++later)
    {
        if (later->call <= call)
            continue;
        if (++passed > MaxPiecesToPass)
            return false;
        if (later->box.Overlaps(piece.box))
        {
            // Two triangles a box, so a pair of pieces compares at most this many pairs.
            compared += static_cast<std::size_t>(piece.indexCount / 6 + 1) * (later->indexCount / 6 + 1);
            if (compared > MaxBoxesToCompare || Touch(piece, *later))
                return false;
        }
        indicesOnTop -= later->indexCount;
    }
    return true;
}

/// The latest call that blends and shades alike takes the piece if it has its texture or room for it; otherwise the
/// latest call that has its texture may. A piece in plain colour that covers much of the pass goes into a call of its
/// own kind, which samples no texture: a software driver spends most of a frame sampling, and every pixel of a call
/// samples each of its textures. Calls in plain colour take nothing else.
std::pair<std::size_t, int> DrawList::FindCall(const Paint& paint, Piece& piece, int placeInLatest)
{
    const std::size_t first = passes.back().firstCall;
    const auto isPlain = [](const Call& call) { return call.textureCount == 0; };
    if (paint.texture == white && CoversMuchOfThePass(piece))
    {
        const auto alike = calls.size() > first ? std::optional(calls.size() - 1) : std::nullopt;
        if (alike && isPlain(calls[*alike]) && calls[*alike].blend == paint.blend &&
            calls[*alike].shading == paint.shading)
            return {*alike, 0};
        calls.push_back({.blend = paint.blend, .shading = paint.shading});
        return {calls.size() - 1, 0};
    }

    const auto placeIn = [&](const Call& call) { return PlaceOfTexture(call, paint.texture); };
    // Mostly the pass's latest call blends and shades alike and holds the texture already: nothing is drawn over it, so
    // the piece joins it, as the search below would find.
    if (placeInLatest >= 0)
        return {calls.size() - 1, placeInLatest};
    const auto latest = [&](const auto& accepts) {
        std::size_t call = calls.size();
        while (call > first && !accepts(calls[call - 1]))
            --call;
        return call > first ? std::optional(call - 1) : std::nullopt;
    };

    const auto alike = latest(
        [&](const Call& call) { return call.blend == paint.blend && call.shading == paint.shading && !isPlain(call); });
    const int alikePlace = alike ? placeIn(calls[*alike]) : -1;
    if (alike && (alikePlace >= 0 || calls[*alike].textureCount < MaxTexturesInACall) && CanJoin(*alike, piece))
    {
        if (alikePlace >= 0)
            return {*alike, alikePlace};
        Call& call = calls[*alike];
        call.textures[call.textureCount] = Ref<Texture>(paint.texture);
        return {*alike, call.textureCount++};
    }

    const auto holder = latest([&](const Call& call) {
        return call.blend == paint.blend && call.shading == paint.shading && placeIn(call) >= 0;
    });
    if (holder && holder != alike && CanJoin(*holder, piece))
        return {*holder, placeIn(calls[*holder])};

    calls.push_back(
        {.textures = {Ref<Texture>(paint.texture)}, .textureCount = 1, .blend = paint.blend, .shading = paint.shading});
    return {calls.size() - 1, 0};
}

std::size_t DrawList::FirstSeenPass() const
{
    const auto coversTheScreen = [](const Rect& area) {
        return area.x <= 0 && area.y <= 0 && area.x + area.width >= static_cast<float>(Screen::Width()) &&
               area.y + area.height >= static_cast<float>(Screen::Height());
    };
    for (std::size_t index = passes.size(); index-- > 1;)
    {
        const Pass& pass = passes[index];
        if (!pass.target && pass.clearColor && pass.clearColor->a >= 1 && coversTheScreen(pass.pixelRect))
            return index;
    }
    return 0;
}

} // namespace fizzmere
