#include "engine/render/GraphicsDevice.h"

#include "core/Error.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProgramBinaries.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/storage/Folders.h"
#include "engine/time/Time.h"
#include "platform/host/Heap.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <stop_token>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace fizzmere {
namespace {

#if __has_feature(address_sanitizer)
/// The driver keeps a few kilobytes from its start and from compiling shaders, and is unloaded before leaks are sought.
using DriverLeakGuard = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] DriverLeakGuard
{};
#endif

enum Attribute : GLuint
{
    PositionAttribute,
    UvAttribute,
    ColorAttribute,
    TextureAttribute,
};

// A call's textures are bound to units in the order of their sampler states, so the vertex's texture is looked up. A
// run of a call drawn apart keeps the call's vertices, whose texture may lie past the run's one.
constexpr const char* VertexSource = R"(
uniform float unitOfTexture[{0}];
attribute vec2 position;
attribute vec2 vertexUv;
attribute vec4 vertexColor;
attribute float vertexTexture;
varying vec2 uv;
varying vec4 color;
varying float textureInCall;
void main()
{{
    gl_Position = vec4(position, 0.0, 1.0);
    uv = vertexUv;
    color = vertexColor;
    textureInCall = unitOfTexture[int(min(vertexTexture, float({0} - 1)) + 0.5)];
}})";

/// Picks the larger of the two nearest mip levels, which keeps shrunken art sharp at one look-up a pixel.
constexpr float MipBias = -0.45f;

/// A texture gets its smaller mip levels once a triangle shrinks it so far that, with the bias, the sampler would read
/// them: past half a level. Drivers estimate the level with approximations that come out no higher than the exact
/// one; a twentieth of a level to spare allows for their rounding.
const float TexelsPerPixelForMipLevels = std::exp2(0.5f - MipBias - 0.05f);

/// A shipped picture that every draw shrinks at least this far is held at half size: from here on the sampler, with the
/// bias, reads the next level of the full picture anyway, and that level is the half size to the byte.
const float TexelsPerPixelForHalfSize = std::exp2(0.5f - MipBias);

// Every texture of the call is sampled and the vertex's own is picked after, because sampling only in a branch would
// leave the derivatives, and so the mip level, undefined.
constexpr const char* FragmentSource = R"(
precision highp float;
uniform sampler2D pictures[{0}];
varying vec2 uv;
varying vec4 color;
varying float textureInCall;
void main()
{{
    vec4 texel = texture2D(pictures[0], uv, {2:.2f});
    for (int i = 1; i < {0}; ++i)
    {{
        vec4 other = texture2D(pictures[i], uv, {2:.2f});
        texel = textureInCall > float(i) - 0.5 ? other : texel;
    }}
    gl_FragColor = {1};
}})";

constexpr const char* PlainVertexSource = R"(
attribute vec2 position;
attribute vec2 vertexUv;
attribute vec4 vertexColor;
attribute float vertexTexture;
varying vec2 uv;
varying vec4 color;
varying float textureInCall;
void main()
{
    gl_Position = vec4(position, 0.0, 1.0);
    uv = vertexUv;
    color = vertexColor;
    textureInCall = vertexTexture;
})";

/// A call in plain colour samples nothing: its texel is white. A software driver compiles the setup of a triangle's
/// inputs for each set of inputs that the programs read, at the first draw with each, which takes several
/// milliseconds: so this reads the inputs of the programs of several textures too, in a choice that the vertices'
/// texture places, never negative, always decide alike. The programs of one texture read one input less: reading it
/// too would cost each of them memory.
constexpr const char* PlainFragmentSource = R"(
precision highp float;
varying vec2 uv;
varying vec4 color;
varying float textureInCall;
void main()
{{
    vec4 texel = textureInCall > -0.5 ? vec4(1.0) : vec4(uv, 0.0, 0.0);
    gl_FragColor = {0};
}})";

/// A call of one texture reads the inputs of the others too, for the same reason, in a choice that always keeps its
/// texel. Its vertices' texture place goes through as it is: looked up in a table of units, as for several textures,
/// it would cost each program more memory.
constexpr const char* OneTextureFragmentSource = R"(
precision highp float;
uniform sampler2D pictures[1];
varying vec2 uv;
varying vec4 color;
varying float textureInCall;
void main()
{{
    vec4 texel = texture2D(pictures[0], uv, {1:.2f});
    texel = textureInCall > -0.5 ? texel : vec4(uv, 0.0, 0.0);
    gl_FragColor = {0};
}})";

/// By Shading. Texels and colours are multiplied by their alpha, so filtering leaves no dark fringes.
constexpr std::array ShadingExpressions = {
    "texel * color",
    "vec4(texel.rgb, 1.0) * color",
    "vec4(min(texel.rgb * color.a + color.rgb * texel.a, texel.a * color.a), texel.a * color.a)",
    "vec4(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.a) * color",
};

[[noreturn]] void ThrowDriverError(std::string_view reason)
{
    throw Error(ErrorKind::NotSupported, fmt::format("Cannot start OpenGL ES 2: {}", reason));
}

/// A linked program, and the texture-to-unit lookup that it was last given.
struct Program
{
    GLuint name = 0;
    GLint unitOfTextureLocation = -1;
    std::array<float, DrawList::MaxTexturesInACall> unitOfTexture{};
};

/// The attributes by the names that the vertex shaders give them.
constexpr std::array<std::pair<Attribute, const char*>, 4> AttributeNames{{
    {PositionAttribute, "position"},
    {UvAttribute, "vertexUv"},
    {ColorAttribute, "vertexColor"},
    {TextureAttribute, "vertexTexture"},
}};

/// A program's two shaders.
struct ProgramSources
{
    std::string vertex;
    std::string fragment;

    /// What makes the linked program: its shaders and the places of its attributes.
    std::string Key() const
    {
        std::string key = vertex + '\0' + fragment;
        for (const auto& [attribute, name] : AttributeNames)
        {
            key += '\0';
            key += fmt::format("{}={}", name, static_cast<int>(attribute));
        }
        return key;
    }
};

ProgramSources SourcesOf(const char* shadingExpression, int textureCount)
{
    if (textureCount == 0)
        return {PlainVertexSource, fmt::format(PlainFragmentSource, shadingExpression)};
    if (textureCount == 1)
        return {PlainVertexSource, fmt::format(OneTextureFragmentSource, shadingExpression, MipBias)};
    return {fmt::format(VertexSource, textureCount),
            fmt::format(FragmentSource, textureCount, shadingExpression, MipBias)};
}

/// Where the driver can give back a linked program and take it again, the programs that it gave at earlier starts, so
/// that a start links its programs without compiling them: the compiler's first shaders take several milliseconds.
class KeptPrograms
{
public:
    /// None when the driver gives back no programs.
    static std::optional<KeptPrograms> OfDriver(std::filesystem::path folder)
    {
        GLint formats = 0;
        if (SDL_GL_ExtensionSupported("GL_OES_get_program_binary"))
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
        const auto give =
            reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(SDL_GL_GetProcAddress("glGetProgramBinaryOES"));
        const auto take = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(SDL_GL_GetProcAddress("glProgramBinaryOES"));
        if (formats <= 0 || !give || !take)
            return std::nullopt;
        std::string driver;
        for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        {
            const auto* text = reinterpret_cast<const char*>(glGetString(name));
            driver += text ? text : "";
            driver += '\n';
        }
        return KeptPrograms(ProgramBinaries(std::move(folder), std::move(driver)), give, take);
    }

    /// Linked from what was kept for the program: false when nothing was, or the driver refused it, which is then
    /// forgotten.
    bool Link(GLuint program, const std::string& key) const
    {
        const auto binary = binaries.Find(key);
        if (!binary)
            return false;
        take(program, binary->format, binary->bytes.data(), static_cast<GLint>(binary->bytes.size()));
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked)
            return true;
        // A driver may refuse what it gave, as after an update that kept its version's name.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        binaries.Forget(key);
        return false;
    }

    void Keep(GLuint program, const std::string& key) const
    {
        GLint length = 0;
        glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
        if (length <= 0)
            return;
        ProgramBinaries::Binary binary{.bytes = std::string(static_cast<std::size_t>(length), '\0')};
        GLenum format = 0;
        give(program, length, &length, &format, binary.bytes.data());
        binary.bytes.resize(static_cast<std::size_t>(std::max(length, 0)));
        binary.format = format;
        if (!binary.bytes.empty())
            binaries.Keep(key, binary);
    }

private:
    KeptPrograms(ProgramBinaries binaries, PFNGLGETPROGRAMBINARYOESPROC give, PFNGLPROGRAMBINARYOESPROC take)
        : binaries(std::move(binaries)), give(give), take(take)
    {}

    ProgramBinaries binaries;
    PFNGLGETPROGRAMBINARYOESPROC give;
    PFNGLPROGRAMBINARYOESPROC take;
};

/// Links the program from what the driver gave back for it at an earlier start where it can, else from its sources,
/// and then keeps what the driver gives back. True when the compiler ran.
bool LinkProgram(GLuint program, const ProgramSources& sources, const std::optional<KeptPrograms>& kept)
{
    const std::string key = kept ? sources.Key() : std::string();
    if (kept && kept->Link(program, key))
        return false;
    const auto attach = [&](GLenum kind, const std::string& source) {
        const GLuint shader = glCreateShader(kind);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    };
    attach(GL_VERTEX_SHADER, sources.vertex);
    attach(GL_FRAGMENT_SHADER, sources.fragment);
    for (const auto& [attribute, name] : AttributeNames)
        glBindAttribLocation(program, attribute, name);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        std::array<char, 512> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        ThrowDriverError(log.data());
    }
    if (kept)
        kept->Keep(program, key);
    return true;
}

/// Sets `compiled` when the compiler ran.
Program BuildProgram(const char* shadingExpression, int textureCount, const std::optional<KeptPrograms>& kept,
                     bool& compiled)
{
    const GLuint program = glCreateProgram();
    if (LinkProgram(program, SourcesOf(shadingExpression, textureCount), kept))
        compiled = true;

    // Texture unit i feeds pictures[i].
    std::array<GLint, DrawList::MaxTexturesInACall> units{};
    std::iota(units.begin(), units.end(), 0);
    Program built{program};
    std::iota(built.unitOfTexture.begin(), built.unitOfTexture.end(), 0.f);
    if (textureCount == 0)
        return built;
    glUseProgram(program);
    glUniform1iv(glGetUniformLocation(program, "pictures"), textureCount, units.data());
    built.unitOfTextureLocation = glGetUniformLocation(program, "unitOfTexture");
    glUniform1fv(built.unitOfTextureLocation, textureCount, built.unitOfTexture.data());
    return built;
}

Pixel Premultiplied(Pixel pixel)
{
    const int alpha = pixel.a;
    if (alpha == 255)
        return pixel;
    const auto scale = [alpha](int channel) { return static_cast<std::uint8_t>((channel * alpha + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

void SetBlend(BlendMode blend)
{
    if (blend == BlendMode::Multiply)
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    else
        glBlendFunc(GL_ONE, blend == BlendMode::Screen ? GL_ONE_MINUS_SRC_COLOR : GL_ONE_MINUS_SRC_ALPHA);
}

const void* BufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

/// Each pixel of the next level averages a two by two block, pairs across first and then the two rows, rounding
/// at each step, as the driver averages them. An odd last row or column goes only where `into` has room for it, on
/// its own; a side of one pixel stays one pixel.
void HalveRows(std::span<const Pixel> rows, int width, int rowCount, std::span<Pixel> into)
{
    const int halfWidth = std::max(1, width / 2);
    const int halfRows = std::min((rowCount + 1) / 2, static_cast<int>(into.size()) / halfWidth);
    for (int row = 0; row < halfRows; ++row)
    {
        const Pixel* lower = &rows[static_cast<std::size_t>(2 * row) * width];
        const Pixel* upper = 2 * row + 1 < rowCount ? lower + width : lower;
        for (int x = 0; x < halfWidth; ++x)
        {
            const int right = std::min(2 * x + 1, width - 1);
            const auto average = [&](std::uint8_t Pixel::* channel) {
                const int low = (lower[2 * x].*channel + lower[right].*channel + 1) / 2;
                const int high = (upper[2 * x].*channel + upper[right].*channel + 1) / 2;
                return static_cast<std::uint8_t>((low + high + 1) / 2);
            };
            into[static_cast<std::size_t>(row) * halfWidth + x] = {average(&Pixel::r), average(&Pixel::g),
                                                                   average(&Pixel::b), average(&Pixel::a)};
        }
    }
}

/// Where the rows of a texture's held level go: to the bound texture and, when its smaller levels follow, halved into
/// the next level as they pass, so that the driver need not give them back. Rows come in bands, in any order of bands.
class HeldLevelRows
{
public:
    /// Given `kept`, the rows stay there, the whole held level, and no texture need be bound.
    HeldLevelRows(Vector2Int held, bool makesNextLevel, std::vector<Pixel>* kept = nullptr)
        : width(held.x),
          height(held.y),
          halfWidth(std::max(1, held.x / 2)),
          halfHeight(std::max(1, held.y / 2)),
          kept(kept)
    {
        if (makesNextLevel)
            nextLevel.emplace(static_cast<std::size_t>(halfWidth) * halfHeight);
        if (kept)
            kept->resize(static_cast<std::size_t>(width) * height);
    }

    void Send(int first, int count, const Pixel* pixels)
    {
        if (kept)
            std::copy_n(pixels, static_cast<std::size_t>(count) * width,
                        kept->begin() + static_cast<std::ptrdiff_t>(first) * width);
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, count, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        if (!nextLevel)
            return;
        const auto rowOf = [&](int row) {
            return std::span(pixels + static_cast<std::size_t>(row - first) * width, width);
        };
        for (int row = first; row < first + count && nextLevel; ++row)
        {
            // An odd last row has no place in the next level, unless it is the only one.
            if (height == 1)
                Halve(rowOf(row), 1, 0);
            else if (row / 2 >= halfHeight)
                continue;
            else if (row % 2 == 0 && row + 1 < first + count)
            {
                Halve(std::span(rowOf(row).data(), 2 * static_cast<std::size_t>(width)), 2, row / 2);
                ++row;
            }
            else
                Pair(rowOf(row), row);
        }
    }

    /// The next level, once every row of the held one has come; nothing otherwise.
    std::optional<std::vector<Pixel>> TakeNextLevel()
    {
        if (madeRows != halfHeight)
            return std::nullopt;
        return std::move(nextLevel);
    }

private:
    /// A row whose partner came, or will come, in another band.
    void Pair(std::span<const Pixel> pixels, int row)
    {
        if (waitingRow >= 0 && waitingRow != (row ^ 1))
        {
            nextLevel.reset();
            return;
        }
        waiting.resize(2 * static_cast<std::size_t>(width));
        std::ranges::copy(pixels, waiting.begin() + (row % 2 == 0 ? 0 : width));
        if (waitingRow < 0)
            waitingRow = row;
        else
        {
            Halve(waiting, 2, row / 2);
            waitingRow = -1;
        }
    }

    void Halve(std::span<const Pixel> rows, int rowCount, int into)
    {
        HalveRows(rows, width, rowCount,
                  std::span(*nextLevel).subspan(static_cast<std::size_t>(into) * halfWidth, halfWidth));
        ++madeRows;
    }

    int width;
    int height;
    int halfWidth;
    int halfHeight;
    std::vector<Pixel>* kept;
    std::optional<std::vector<Pixel>> nextLevel;
    int madeRows = 0;

    std::vector<Pixel> waiting;
    int waitingRow = -1;
};

constexpr int BandPixels = 1 << 16;

/// Sends the rows, whose pixels start at `rows.first`, to the bound texture a band at a time, multiplied by their
/// alpha, so that a large picture is never copied whole. Without pixels the rows are transparent.
void UploadRows(std::span<const Pixel> pixels, Texture::RowRange rows, int width, HeldLevelRows& to)
{
    const int bandRows = std::max(1, BandPixels / width);
    std::vector<Pixel> band;
    for (int first = rows.first; first < rows.last; first += bandRows)
    {
        const int count = std::min(bandRows, rows.last - first);
        band.assign(static_cast<std::size_t>(count) * width, Pixel());
        if (!pixels.empty())
            std::ranges::transform(pixels.subspan(static_cast<std::size_t>(first - rows.first) * width, band.size()),
                                   band.begin(), Premultiplied);
        to.Send(first, count, band.data());
    }
}

/// Sends the halved rows, multiplied by their alpha, to the bound texture a band at a time; the pixels start at
/// `rows.first`, which is even, and the width is even. The result equals the full size's next level.
void UploadHalvedRows(std::span<const Pixel> pixels, Texture::RowRange rows, int width, HeldLevelRows& to)
{
    const int halfWidth = width / 2;
    const Texture::RowRange halved{rows.first / 2, (rows.last + 1) / 2};
    const int bandRows = std::max(1, BandPixels / halfWidth);
    std::vector<Pixel> full;
    std::vector<Pixel> band;
    for (int first = halved.first; first < halved.last; first += bandRows)
    {
        const int count = std::min(bandRows, halved.last - first);
        band.assign(static_cast<std::size_t>(count) * halfWidth, Pixel());
        if (!pixels.empty())
        {
            const std::size_t firstPixel = static_cast<std::size_t>(2 * first - rows.first) * width;
            full.resize(std::min(static_cast<std::size_t>(2 * count) * width, pixels.size() - firstPixel));
            std::ranges::transform(pixels.subspan(firstPixel, full.size()), full.begin(), Premultiplied);
            HalveRows(full, width, static_cast<int>(full.size()) / width, band);
        }
        to.Send(first, count, band.data());
    }
}

/// Shrinks a picture to a smaller size, neither side larger than the picture's, each texel the average of the area of
/// the picture that it covers, multiplied by alpha. Bands of rows come in order, from the first row upward or from the
/// last downward as a file holds them, and the finished rows go to the bound texture a band at a time. A picture row
/// falls into one or two rows of the smaller size, and a column into one or two of its columns; the spans are counted
/// in whole numbers, so the last row closes exactly.
class ShrinkingUpload
{
public:
    ShrinkingUpload(Vector2Int from, Vector2Int to, HeldLevelRows& sent)
        : from(from), to(to), sent(sent), channels(static_cast<std::size_t>(from.x))
    {
        ListTerms();
        current.assign(static_cast<std::size_t>(to.x), Sum());
        next = current;
        spread = current;
        bandRows = std::max(1, BandPixels / to.x);
    }

    /// The pixels start at `rows.first`. Without pixels the rows are transparent.
    void Add(std::span<const Pixel> pixels, Texture::RowRange rows)
    {
        const int rowCount = rows.last - rows.first;
        if (sourceRow == 0)
            isDownward = rows.first != 0;
        // Counted from the end where the rows began; a picture is the same upside down.
        for (int counted = 0; counted < rowCount; ++counted, ++sourceRow)
        {
            const int row = isDownward ? rowCount - 1 - counted : counted;
            if (pixels.empty())
                std::ranges::fill(spread, Sum());
            else
                Spread(pixels.subspan(static_cast<std::size_t>(row) * from.x, from.x));
            const Span span = Split(sourceRow, from.y, to.y);
            AddWeighted(span.firstWeight, current);
            // Adding nothing would leave every sum as it is.
            if (span.secondWeight > 0)
                AddWeighted(span.secondWeight, next);
            // The row of the smaller size is whole once a picture row reaches its far edge.
            if (span.secondWeight > 0 || sourceRow == from.y - 1 ||
                static_cast<long long>(sourceRow + 1) * to.y % from.y == 0)
                FinishRow();
        }
    }

private:
    /// The weighted channels of the texels that fall into one texel of the smaller size, added four at a time.
    using Sum = float __attribute__((ext_vector_type(4)));

    /// Where picture texel `index` of `count` falls among `into` texels, and how much of each it fills.
    struct Span
    {
        int first = 0;
        float firstWeight = 0;
        float secondWeight = 0;
    };

    /// Adds up a picture row into the texels of the smaller size that its columns fall into. Each texel takes, in
    /// order, the part of the column that reaches into it from the one before and then the columns that begin in it,
    /// as many terms for each texel, those that it lacks adding nothing: zero times a channel.
    void Spread(std::span<const Pixel> row)
    {
        // Held in locals, so that the stores are not taken to change where the lists lie.
        Sum* const channelsOfRow = channels.data();
        const int* const columnOf = termColumns.data();
        const float* const weightOf = termWeights.data();
        Sum* const texels = spread.data();
        const std::size_t texelCount = spread.size();
        const std::size_t terms = termsOfTexel;
        for (std::size_t x = 0; x < row.size(); ++x)
            channelsOfRow[x] = ChannelsOf(row[x]);
        for (std::size_t texel = 0, term = 0; texel < texelCount; ++texel)
        {
            Sum sum = weightOf[term] * channelsOfRow[columnOf[term]];
            for (const std::size_t end = term++ + terms; term < end; ++term)
                sum += weightOf[term] * channelsOfRow[columnOf[term]];
            texels[texel] = sum;
        }
    }

    /// Adds the spread row, weighted, to the sums of a row of the smaller size.
    void AddWeighted(float weight, std::vector<Sum>& sums) const
    {
        const Sum* const texels = spread.data();
        Sum* const into = sums.data();
        for (std::size_t i = 0, count = sums.size(); i < count; ++i)
            into[i] += weight * texels[i];
    }

    /// A pixel multiplied by its alpha, as Premultiplied rounds it, which leaves an opaque one as it is.
    static Sum ChannelsOf(Pixel pixel)
    {
        using Bytes = std::uint8_t __attribute__((ext_vector_type(4)));
        using Wide = std::uint16_t __attribute__((ext_vector_type(4)));
        Bytes bytes;
        std::memcpy(&bytes, &pixel, sizeof(bytes));
        const Wide wide = __builtin_convertvector(bytes, Wide);
        Wide scaled = wide * wide.wwww + 128;
        scaled = (scaled + (scaled >> 8)) >> 8;
        scaled.w = wide.w;
        return __builtin_convertvector(scaled, Sum);
    }

    /// For each texel of the smaller size, the column that reaches into it from the one before, then those that
    /// begin in it, each with the part of it that the texel takes; as many for each texel.
    void ListTerms()
    {
        std::vector<std::vector<std::pair<int, float>>> ofTexel(static_cast<std::size_t>(to.x));
        for (int x = 0; x < from.x; ++x)
        {
            const Span column = Split(x, from.x, to.x);
            if (column.secondWeight > 0)
                ofTexel[column.first + 1].emplace_back(x, column.secondWeight);
            if (ofTexel[column.first].empty())
                ofTexel[column.first].emplace_back(x, 0.f);
            ofTexel[column.first].emplace_back(x, column.firstWeight);
        }
        for (const auto& texel : ofTexel)
            termsOfTexel = std::max(termsOfTexel, texel.size());
        for (auto& texel : ofTexel)
        {
            texel.resize(termsOfTexel, {texel.back().first, 0.f});
            for (const auto& [column, weight] : texel)
            {
                termColumns.push_back(column);
                termWeights.push_back(weight);
            }
        }
    }

    static Span Split(int index, int count, int into)
    {
        // In units of 1 / count of a smaller texel, the texel spans [index * into, (index + 1) * into).
        const long long start = static_cast<long long>(index) * into;
        const long long end = start + into;
        const int first = static_cast<int>(start / count);
        const long long boundary = static_cast<long long>(first + 1) * count;
        if (end <= boundary)
            return {first, static_cast<float>(into) / static_cast<float>(count), 0};
        return {first, static_cast<float>(boundary - start) / static_cast<float>(count),
                static_cast<float>(end - boundary) / static_cast<float>(count)};
    }

    void FinishRow()
    {
        // Rounded half away from zero, as lround does, without calling it: a float plus one half is exact as a double,
        // and within the clamp truncating is rounding down.
        const auto channel = [](float value) {
            return static_cast<std::uint8_t>(std::clamp(static_cast<double>(value) + 0.5, 0.0, 255.0));
        };
        for (const Sum& sum : current)
            band.push_back({channel(sum[0]), channel(sum[1]), channel(sum[2]), channel(sum[3])});
        std::swap(current, next);
        std::ranges::fill(next, Sum());
        ++finishedRows;
        const int bandCount = static_cast<int>(band.size()) / to.x;
        if (bandCount == bandRows || finishedRows == to.y)
        {
            int bottom = finishedRows - bandCount;
            if (isDownward)
            {
                bottom = to.y - finishedRows;
                for (int row = 0; row < bandCount / 2; ++row)
                    std::swap_ranges(band.begin() + static_cast<std::ptrdiff_t>(row) * to.x,
                                     band.begin() + static_cast<std::ptrdiff_t>(row + 1) * to.x,
                                     band.begin() + static_cast<std::ptrdiff_t>(bandCount - 1 - row) * to.x);
            }
            sent.Send(bottom, bandCount, band.data());
            band.clear();
        }
    }

    Vector2Int from;
    Vector2Int to;
    HeldLevelRows& sent;
    std::vector<int> termColumns;
    std::vector<float> termWeights;
    std::size_t termsOfTexel = 0;
    std::vector<Sum> channels;
    std::vector<Sum> current;
    std::vector<Sum> next;
    std::vector<Sum> spread;
    std::vector<Pixel> band;
    int bandRows = 1;
    int sourceRow = 0;
    int finishedRows = 0;
    bool isDownward = false;
};

/// The size of the next smaller level: half, rounded down, and at least one texel.
Vector2Int HalfOf(Vector2Int size)
{
    return {std::max(1, size.x / 2), std::max(1, size.y / 2)};
}

/// The next smaller level of a level of that size.
std::vector<Pixel> Halved(std::span<const Pixel> pixels, Vector2Int size)
{
    const Vector2Int half = HalfOf(size);
    std::vector<Pixel> halved(static_cast<std::size_t>(half.x) * half.y);
    HalveRows(pixels, size.x, size.y, halved);
    return halved;
}

/// Which of the levels baked into a shipped picture's file is the one held at `held`: 0 for the picture itself, 1 for
/// its half size; none when the file holds no level of that size.
std::optional<int> BakedLevelOf(const Texture& source, Vector2Int held)
{
    const Vector2Int size(source.Size());
    const int level = held == size ? 0 : held == HalfOf(size) && held * 2 == size ? 1 : -1;
    if (level < 0 || source.BakedLevels() < level)
        return std::nullopt;
    return level;
}

/// Whether the file of a shipped picture held at `held` holds the level below that, which then need not be made.
bool IsLevelBelowBaked(const Texture& source, Vector2Int held)
{
    const std::optional<int> level = BakedLevelOf(source, held);
    return level && source.BakedLevels() > *level;
}

/// The level below the held one, read from the file; none when it does not hold it or cannot be read.
std::optional<std::vector<Pixel>> BakedLevelBelow(const Texture& source, Vector2Int held)
{
    if (!IsLevelBelowBaked(source, held))
        return std::nullopt;
    const Vector2Int below = HalfOf(held);
    std::vector<Pixel> pixels(static_cast<std::size_t>(below.x) * below.y);
    const bool isRead =
        source.DecodeBakedLevelInBands(*BakedLevelOf(source, held) + 1, [&](int first, std::span<const Pixel> rows) {
            std::ranges::copy(rows, pixels.begin() + static_cast<std::ptrdiff_t>(first) * below.x);
        });
    if (!isRead)
        return std::nullopt;
    return pixels;
}

/// Takes rows of a picture at its own size and sends them on at the held size: as they are, halved or shrunk. A
/// shrunk picture must come whole, from its first row or its last.
class RowsAtHeldSize
{
public:
    RowsAtHeldSize(Vector2Int size, Vector2Int held, HeldLevelRows& sent) : size(size), held(held), sent(sent)
    {
        if (IsShrunk(size, held))
            shrinking.emplace(size, held, sent);
    }

    static bool IsShrunk(Vector2Int size, Vector2Int held) { return held != size && held * 2 != size; }

    /// The pixels start at `rows.first`. Without pixels the rows are transparent.
    void operator()(std::span<const Pixel> pixels, Texture::RowRange rows)
    {
        if (shrinking)
            shrinking->Add(pixels, rows);
        else if (held == size)
            UploadRows(pixels, rows, size.x, sent);
        else
            UploadHalvedRows(pixels, rows, size.x, sent);
    }

    /// Sends the whole picture from its file, in bands of an even number of rows, or its half size as the file holds
    /// it. False when the picture does not come from a file or does not decode, when some of it may have been sent.
    bool SendFromFile(const Texture& source)
    {
        if (!shrinking && held != size && BakedLevelOf(source, held))
            return source.DecodeBakedLevelInBands(1, [&](int first, std::span<const Pixel> rows) {
                sent.Send(first, static_cast<int>(rows.size()) / held.x, rows.data());
            });
        const int bandRows = std::max(2, BandPixels / size.x / 2 * 2);
        return source.DecodeInBands(bandRows, [&](int first, std::span<const Pixel> band) {
            (*this)(band, {first, first + static_cast<int>(band.size()) / size.x});
        });
    }

private:
    Vector2Int size;
    Vector2Int held;
    HeldLevelRows& sent;
    std::optional<ShrinkingUpload> shrinking;
};

/// A few threads that live as long as the process and make pictures ready for the card, those of the most work first,
/// so that a large one asked for late does not wait behind smaller ones and then keep a frame waiting alone; jobs of
/// equal work go in the order asked. Only a few pictures are made at once, so that memory holds no more than a few of
/// them decoded besides what the card has.
class PictureWorkers
{
public:
    static PictureWorkers& Shared()
    {
        static PictureWorkers workers;
        return workers;
    }

    /// The picture's pixels in its file, which its making takes a time in proportion to.
    static std::size_t WorkOf(const Texture& picture)
    {
        return static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    }

    template <typename Result>
    std::future<Result> Run(std::size_t work, std::function<Result()> job)
    {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        {
            const std::scoped_lock lock(mutex);
            StartThreads();
            // Behind those of as much work or more.
            const auto place = std::ranges::find_if(jobs, [work](const Job& queued) { return queued.work < work; });
            jobs.insert(place, Job{work, [task] { (*task)(); }});
        }
        waiting.notify_one();
        return result;
    }

    ~PictureWorkers()
    {
        for (std::jthread& thread : threads)
            thread.request_stop();
        waiting.notify_all();
    }

    static constexpr int Threads = 3;

    /// Starting a thread waits while another thread of the process loads a library, as the window's thread does while
    /// the graphics driver loads.
    void Start()
    {
        const std::scoped_lock lock(mutex);
        StartThreads();
    }

private:
    void StartThreads()
    {
        if (threads.empty())
            for (int thread = 0; thread < Threads; ++thread)
                threads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }

    void Work(const std::stop_token& stop)
    {
        for (;;)
        {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex);
                if (!waiting.wait(lock, stop, [this] { return !jobs.empty(); }))
                    return;
                job = std::move(jobs.front().run);
                jobs.pop_front();
            }
            job();
        }
    }

    struct Job
    {
        std::size_t work = 0;
        std::function<void()> run;
    };

    std::mutex mutex;
    std::condition_variable_any waiting;
    std::deque<Job> jobs;
    std::vector<std::jthread> threads;
};

class ReadyPages;

/// The pages lent now to the textures that a software driver makes, in the heap; none when the driver takes fresh ones.
ReadyPages* lentPages = nullptr;

/// The latest frame that deleted a texture whose storage lay in lent pages, since the heap last gave back what freed
/// blocks left: the heap keeps such storage once it is freed, where a texture made later has a mapping of its own.
std::optional<int> lentStorageFreedAt;

/// Has a picture worker give the system back the pages that freed blocks left empty.
void ReturnFreedPagesSoon()
{
    PictureWorkers::Shared().Run<void>(0, [] { platform::ReturnFreedPages(); });
}

/// Room in the heap of the thread that draws, for the textures that the first drawn frame sends to a software driver;
/// see platform::ReadyRoom. The frame holds each picture made ahead until it sends it, so the picture workers make
/// ready only the room that the next texture takes, while the frame draws what it has sent: memory holds little more
/// than it would without the room. Once the room goes, at the end of that frame, the workers stop and give back what
/// the frame left of it.
class ReadyPages
{
public:
    explicit ReadyPages(std::size_t bytes) : room(bytes) { lentPages = this; }

    ReadyPages(const ReadyPages&) = delete;
    ReadyPages& operator=(const ReadyPages&) = delete;

    ~ReadyPages()
    {
        {
            std::unique_lock lock(progress->mutex);
            progress->isStopped = true;
            // A worker is never more than a stripe away from its next look.
            progress->readying.wait(lock, [this] { return progress->active == 0; });
        }
        lentPages = nullptr;
        ReturnFreedPagesSoon();
    }

    /// Has the workers make ready the pages of a block of that many bytes, where the heap would hand it out now.
    void ReadyAhead(std::size_t bytes)
    {
        int started = 0;
        {
            const std::size_t at = room.NextBlockAt(bytes);
            const std::scoped_lock lock(progress->mutex);
            progress->allowed = std::max(progress->allowed, at + bytes);
            progress->next = std::max(progress->next, at);
            if (progress->next < std::min(progress->allowed, room.Size()))
                started = PictureWorkers::Threads - progress->queued - progress->active;
            progress->queued += std::max(0, started);
        }
        for (int job = 0; job < started; ++job)
            PictureWorkers::Shared().Run<void>(std::numeric_limits<std::size_t>::max(),
                                               [progress = progress, room = &room] { MakeReady(*progress, *room); });
    }

private:
    /// What one worker makes ready before it looks whether it should go on; the workers take stripes in turn, from the
    /// start of the room, where the heap hands out its blocks first.
    static constexpr std::size_t Stripe = 1 << 20;

    /// Shared with the workers, which may come to it after the room has gone.
    struct Progress
    {
        std::mutex mutex;
        std::condition_variable readying;
        bool isStopped = false;
        /// Workers asked to come, and those at work.
        int queued = 0;
        int active = 0;
        /// Where the next stripe starts, and how far the workers may go.
        std::size_t next = 0;
        std::size_t allowed = 0;
    };

    /// On a picture worker, as far as it is allowed, unless the room has gone first.
    static void MakeReady(Progress& progress, const platform::ReadyRoom& room)
    {
        std::unique_lock lock(progress.mutex);
        --progress.queued;
        if (progress.isStopped)
            return;
        ++progress.active;
        while (!progress.isStopped && progress.next < std::min(progress.allowed, room.Size()))
        {
            const std::size_t offset = std::exchange(progress.next, progress.next + Stripe);
            lock.unlock();
            const bool isReady = room.MakeReady(offset, Stripe);
            lock.lock();
            // Where the system cannot, it cannot for the rest either.
            if (!isReady)
                progress.isStopped = true;
        }
        --progress.active;
        lock.unlock();
        progress.readying.notify_all();
    }

    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    platform::ReadyRoom room;
};

/// The levels of a shipped picture made from its file by one of the picture workers, for the frame that sends it to
/// the card with others: the frame waits for the slowest few instead of for them all in turn.
struct PreparedLevels
{
    Vector2Int held;
    bool hasMipLevels = false;
    std::vector<Pixel> heldLevel;
    std::optional<std::vector<Pixel>> nextLevel;
    bool isDecoded = false;
};

/// A block of pixels this large has a mapping of its own, and giving it back unmaps it, which takes the thread a
/// fraction of a millisecond: as long as the first frame's uploads of their textures, and more at a busy moment.
constexpr std::size_t LeastBytesUnmappedApart = 256 << 10;

/// Gives back pixels that the card has taken: a large block from a picture worker, ahead of the pictures that they
/// make, so that the frame that sent them goes on meanwhile.
void LetGoOfPixels(std::vector<Pixel>&& pixels)
{
    if (pixels.capacity() * sizeof(Pixel) < LeastBytesUnmappedApart)
    {
        pixels = {};
        return;
    }
    PictureWorkers::Shared().Run<void>(std::numeric_limits<std::size_t>::max(),
                                       [gone = std::move(pixels)]() mutable { std::vector<Pixel>().swap(gone); });
}

void LetGoOfLevels(PreparedLevels&& levels)
{
    LetGoOfPixels(std::move(levels.heldLevel));
    if (levels.nextLevel)
        LetGoOfPixels(std::move(*levels.nextLevel));
}

/// What the levels of a picture held at `held` take in memory.
std::size_t LevelBytes(Vector2Int held, bool hasMipLevels)
{
    const std::size_t level = static_cast<std::size_t>(held.x) * held.y * sizeof(Pixel);
    return hasMipLevels ? level + level / 4 : level;
}

PreparedLevels PrepareLevels(const Texture& source, Vector2Int held, bool hasMipLevels)
{
    PreparedLevels prepared{.held = held, .hasMipLevels = hasMipLevels};
    const bool isLevelBelowBaked = hasMipLevels && IsLevelBelowBaked(source, held);
    HeldLevelRows kept(held, hasMipLevels && !isLevelBelowBaked, &prepared.heldLevel);
    RowsAtHeldSize send(Vector2Int(source.Size()), held, kept);
    prepared.isDecoded = send.SendFromFile(source);
    if (prepared.isDecoded && hasMipLevels)
        prepared.nextLevel = isLevelBelowBaked ? BakedLevelBelow(source, held) : kept.TakeNextLevel();
    return prepared;
}

/// How far the draws of one frame shrink a texture: the least and the most texels that one pixel steps over, squared.
struct Shrinking
{
    float leastSquared = std::numeric_limits<float>::infinity();
    float mostSquared = 0;

    void Add(float squared)
    {
        leastSquared = std::min(leastSquared, squared);
        mostSquared = std::max(mostSquared, squared);
    }
};

/// Whether the context's driver rasterizes on the processor. Such a driver bins each target's draws into a batch that
/// its threads rasterize while the game goes on, and keeps every finished batch, with a hold on each texture that it
/// sampled, until it takes that batch up again. It takes up the first finished one, so when the game has outrun it,
/// as when a level comes or goes, the batches that were made then keep the textures that they sampled, deleted
/// long since, for as long as no later rush reaches them: tens of megabytes that come and go at random.
bool isRasterizedInSoftware = false;

/// Waits for such a driver to finish the batch of the target that was drawn last, before another begins. Every batch
/// is then the same one, which lets go of the textures of its previous use as it begins. Its threads still share the
/// rasterizing of each batch.
void FinishBatch()
{
    if (isRasterizedInSoftware)
        glFinish();
}

/// A software driver samples every texture of a call for each pixel that it draws, and picks the vertex's own after.
/// There a run of a call's triangles that sample one texture and cover at least this part of the viewport, as a
/// backdrop does, is drawn apart, in its place in the call's order, so that each of its pixels takes one sample.
/// Smaller runs are drawn together as before: in a level, drawing apart every run of a few thousand pixels made the
/// driver hold a few megabytes more at the peak.
constexpr float LeastPartDrawnApart = 0.25f;

/// The calls that draw `call`'s triangles: the call itself, or on a software driver its large runs of one texture
/// and the parts of it between them, which `parts` holds.
std::span<const DrawList::Call> DrawnCalls(const DrawList& list, const DrawList::Call& call,
                                           std::vector<DrawList::Call>& parts)
{
    parts.clear();
    if (!isRasterizedInSoftware || call.textureCount < 2)
        return std::span(&call, 1);
    const std::span<const std::uint32_t> indices = list.Indices().subspan(call.firstIndex, call.indexCount);
    const auto corner = [&](std::size_t index) -> const DrawList::Vertex& { return list.Vertices()[indices[index]]; };
    // Positions go from -1 to 1 across the viewport, whose area is 4.
    constexpr float LeastArea = 4 * LeastPartDrawnApart;
    const auto addPart = [&](std::size_t first, std::size_t end, int texture) {
        DrawList::Call& part = parts.emplace_back(call);
        if (texture >= 0)
        {
            part.textures = {call.textures[texture]};
            part.textureCount = 1;
        }
        part.firstIndex = call.firstIndex + static_cast<std::uint32_t>(first);
        part.indexCount = static_cast<std::uint32_t>(end - first);
    };

    std::size_t together = 0;
    for (std::size_t first = 0; first + 3 <= indices.size();)
    {
        const float texture = corner(first).texture;
        float area = 0;
        std::size_t end = first;
        for (; end + 3 <= indices.size() && corner(end).texture == texture; end += 3)
        {
            const Vector2 a = corner(end).position;
            const Vector2 across = corner(end + 1).position - a;
            const Vector2 along = corner(end + 2).position - a;
            area += std::abs(across.x * along.y - across.y * along.x) / 2;
        }
        const int index = static_cast<int>(texture + 0.5f);
        if (area >= LeastArea && index >= 0 && index < call.textureCount)
        {
            if (together < first)
                addPart(together, first, -1);
            addPart(first, end, index);
            together = end;
        }
        first = end;
    }
    if (parts.empty())
        return std::span(&call, 1);
    if (together < indices.size())
        addPart(together, indices.size(), -1);
    return parts;
}

/// Draws go to the framebuffer from now on.
void BindFramebuffer(GLuint framebuffer)
{
    FinishBatch();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

/// The longer of the two steps through the texture, in texels, that one pixel to the right and one pixel up make on
/// the triangle; squared. Steps along the axes that the triangle stretches on purpose (its Stretch bits) do not count.
/// None for a triangle that covers no pixel, or that stretches both axes.
std::optional<float> SquaredTexelsPerPixel(const DrawList::Vertex& a, const DrawList::Vertex& b,
                                           const DrawList::Vertex& c, std::uint8_t stretches, Vector2 halfViewport,
                                           Vector2 textureSize)
{
    if (stretches == (StretchesU | StretchesV))
        return std::nullopt;
    const Vector2 across = (b.position - a.position) * halfViewport;
    const Vector2 along = (c.position - a.position) * halfViewport;
    const float determinant = across.x * along.y - across.y * along.x;
    if (std::abs(determinant) < 1e-6f)
        return std::nullopt;
    const Vector2 counted((stretches & StretchesU) ? 0 : 1, (stretches & StretchesV) ? 0 : 1);
    const Vector2 texelsAcross = (b.uv - a.uv) * textureSize * counted;
    const Vector2 texelsAlong = (c.uv - a.uv) * textureSize * counted;
    const Vector2 perPixelRight = (texelsAcross * along.y - texelsAlong * across.y) / determinant;
    const Vector2 perPixelUp = (texelsAlong * across.x - texelsAcross * along.x) / determinant;
    return std::max(glm::dot(perPixelRight, perPixelRight), glm::dot(perPixelUp, perPixelUp));
}

/// Goes through the triangles of the list's passes and adds how far each shrinks its texture to what `shrinkingOf`
/// gives for that texture: nothing where it gives none.
template <typename ShrinkingOf>
void MeasureShrinking(const DrawList& list, ShrinkingOf shrinkingOf)
{
    const std::span<const DrawList::Vertex> vertices = list.Vertices();
    const std::span<const std::uint8_t> stretches = list.Stretches();
    for (const DrawList::Pass& pass : list.Passes())
    {
        const Vector2 halfViewport = Vector2(pass.pixelRect.width, pass.pixelRect.height) / 2.f;
        for (const DrawList::Call& call : list.CallsOf(pass))
        {
            std::array<Shrinking*, DrawList::MaxTexturesInACall> measured{};
            bool any = false;
            for (int unit = 0; unit < call.textureCount; ++unit)
                any |= (measured[unit] = shrinkingOf(call.textures[unit])) != nullptr;
            if (!any)
                continue;

            const std::span<const std::uint32_t> indices = list.Indices().subspan(call.firstIndex, call.indexCount);
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            {
                const DrawList::Vertex& first = vertices[indices[i]];
                const int unit = std::clamp(static_cast<int>(first.texture + 0.5f), 0, call.textureCount - 1);
                if (!measured[unit])
                    continue;
                // What all three corners stretch.
                const std::uint8_t stretched =
                    stretches[indices[i]] & stretches[indices[i + 1]] & stretches[indices[i + 2]];
                if (const auto squared =
                        SquaredTexelsPerPixel(first, vertices[indices[i + 1]], vertices[indices[i + 2]], stretched,
                                              halfViewport, call.textures[unit]->Size()))
                    measured[unit]->Add(*squared);
            }
        }
    }
}

/// Whether the call paints every pixel of its pass's viewport over what was there: in quads that stand square to it,
/// whose corners are opaque, blended so that an opaque pixel replaces what it covers, in plain colour or with shading
/// that ignores its texture's alpha. Quads that share an edge or overlap leave no pixel between them, however the
/// driver snaps their corners; any gap between them keeps the call from hiding what lies under it.
bool PaintsOverTheViewport(const DrawList& list, const DrawList::Call& call)
{
    // A backdrop is a few quads; a call of many is not looked through.
    constexpr std::size_t MostQuads = 8;
    if (call.blend != BlendMode::Alpha || (call.textureCount > 0 && call.shading != Shading::Opaque) ||
        call.indexCount == 0 || call.indexCount % 6 != 0 || call.indexCount / 6 > MostQuads)
        return false;
    const std::span<const std::uint32_t> indices = list.Indices().subspan(call.firstIndex, call.indexCount);
    const std::size_t quadCount = indices.size() / 6;
    std::array<std::pair<Vector2, Vector2>, MostQuads> quads{};
    for (std::size_t quad = 0; quad < quadCount; ++quad)
    {
        std::array<Vector2, 6> corners{};
        for (std::size_t i = 0; i < corners.size(); ++i)
        {
            // A call in plain colour paints white where the texture place is not negative.
            const DrawList::Vertex& vertex = list.Vertices()[indices[6 * quad + i]];
            if (vertex.color.a != 255 || vertex.texture < 0)
                return false;
            corners[i] = vertex.position;
        }
        auto& [min, max] = quads[quad];
        min = max = corners[0];
        for (const Vector2& corner : corners)
        {
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
        // Each triangle takes three corners of the quad, and the two leave out opposite ones.
        std::array<Vector2, 2> left{};
        for (std::size_t triangle = 0; triangle < 2; ++triangle)
        {
            const std::span<const Vector2> of = std::span(corners).subspan(3 * triangle, 3);
            int missing = 0;
            for (const Vector2& corner : {min, max, Vector2(min.x, max.y), Vector2(max.x, min.y)})
                if (std::ranges::find(of, corner) == of.end())
                {
                    left[triangle] = corner;
                    ++missing;
                }
            if (missing != 1)
                return false;
        }
        if (left[0].x == left[1].x || left[0].y == left[1].y)
            return false;
    }
    // The quads' edges across the viewport cut it into cells, each wholly inside a quad or wholly outside it.
    std::array<float, 2 * MostQuads + 2> xs{-1, 1};
    std::array<float, 2 * MostQuads + 2> ys{-1, 1};
    std::size_t edgeCount = 2;
    for (const auto& [min, max] : std::span(quads).first(quadCount))
    {
        xs[edgeCount] = std::clamp(min.x, -1.f, 1.f);
        ys[edgeCount++] = std::clamp(min.y, -1.f, 1.f);
        xs[edgeCount] = std::clamp(max.x, -1.f, 1.f);
        ys[edgeCount++] = std::clamp(max.y, -1.f, 1.f);
    }
    std::sort(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(edgeCount));
    std::sort(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(edgeCount));
    for (std::size_t x = 0; x + 1 < edgeCount; ++x)
        for (std::size_t y = 0; y + 1 < edgeCount; ++y)
        {
            if (xs[x] == xs[x + 1] || ys[y] == ys[y + 1])
                continue;
            const Vector2 middle((xs[x] + xs[x + 1]) / 2, (ys[y] + ys[y + 1]) / 2);
            if (std::ranges::none_of(std::span(quads).first(quadCount), [middle](const auto& quad) {
                    return glm::all(glm::greaterThanEqual(middle, quad.first)) &&
                           glm::all(glm::lessThanEqual(middle, quad.second));
                }))
                return false;
        }
    return true;
}

/// The latest of a pass's calls that paints over its whole viewport. Nobody sees the calls before it or the pass's
/// clear, as the dimming of a screen that the map's backdrop covers, so they are not rasterized.
std::optional<std::size_t> CallOverTheViewport(const DrawList& list, const DrawList::Pass& pass)
{
    const std::span<const DrawList::Call> calls = list.CallsOf(pass);
    for (std::size_t index = calls.size(); index-- > 0;)
        if (PaintsOverTheViewport(list, calls[index]))
            return index;
    return std::nullopt;
}

/// The pass's calls that show.
std::span<const DrawList::Call> ShownCallsOf(const DrawList& list, const DrawList::Pass& pass)
{
    return list.CallsOf(pass).subspan(CallOverTheViewport(list, pass).value_or(0));
}

/// Whether a draw list's pass is drawn: one into a texture when targets are, one on the screen when the screen is and
/// nothing in front of it hides it.
bool IsPassDrawn(const DrawList& list, std::size_t index, bool drawsTargets, bool drawsScreen)
{
    return list.Passes()[index].target ? drawsTargets : drawsScreen && index >= list.FirstSeenPass();
}

/// The parts of a texture's sampler state by which a software driver tells compiled shaders apart, as bits of one
/// number, for ordering.
enum SamplerBits : int
{
    PowerOfTwoHeight = 1,
    PowerOfTwoWidth = 2,
    WithMipLevels = 4,
    Repeating = 8,
};

int SamplerStateOf(bool repeats, bool hasMipLevels, Vector2Int held)
{
    const auto isPowerOfTwo = [](int side) { return std::has_single_bit(static_cast<unsigned>(side)); };
    return (repeats ? Repeating : 0) | (hasMipLevels ? WithMipLevels : 0) |
           (isPowerOfTwo(held.x) ? PowerOfTwoWidth : 0) | (isPowerOfTwo(held.y) ? PowerOfTwoHeight : 0);
}

/// The kind that draws a call of the kind given, as the driver has built those before. A call of a few textures is
/// drawn by one that samples more, the same sampler states among others, where one has been built: the driver then
/// compiles nothing for it, and the units that none of its textures take sample a stand-in that no vertex picks, so
/// that it draws the same. Of several, the one of the fewest textures, built first. A call of one texture samples it
/// alone, as a backdrop drawn apart does.
DrawKind KindToDraw(const DrawKind& kind, std::span<const DrawKind> built)
{
    if (kind.textureCount < 2)
        return kind;
    const auto states = [](const DrawKind& of) { return std::span(of.samplerStates).first(of.textureCount); };
    const DrawKind* wider = nullptr;
    for (const DrawKind& candidate : built)
        if (candidate.shading == kind.shading && candidate.blend == kind.blend &&
            candidate.isOnScreen == kind.isOnScreen && candidate.textureCount > kind.textureCount &&
            (!wider || candidate.textureCount < wider->textureCount) &&
            std::ranges::includes(states(candidate), states(kind)))
            wider = &candidate;
    return wider ? *wider : kind;
}

/// Adds a kind that has been drawn to those built, in the order of their first draws.
void NoteBuilt(const DrawKind& kind, std::vector<DrawKind>& built)
{
    if (std::ranges::find(built, kind) == built.end())
        built.push_back(kind);
}

/// A texture's twin on the graphics card. It has only its full-size level until a draw shrinks it, so that art that
/// is never drawn smaller costs the driver no memory for smaller levels. A shipped picture that every draw shrinks is
/// held at the smallest size that still gives each pixel a texel: at half size when it is drawn at no more than half
/// its size, until a draw shows it larger than it is held; then a little larger than that draw needs. Once no draw
/// has needed it that large for a while, as when the popup that showed it larger has gone, it is held at the size
/// that the draws of that while needed.
class CardTexture
{
public:
    CardTexture() { glGenTextures(1, &name); }
    CardTexture(const CardTexture&) = delete;
    CardTexture& operator=(const CardTexture&) = delete;

    ~CardTexture()
    {
        LetGoOfStorage();
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &name);
    }

    void BindForReading(Texture& source)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        Refresh(source);
        repeats = Repeats(source);
        const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    void BindForDrawing(Texture& source)
    {
        BindForReading(source);
        if (!framebuffer)
            glGenFramebuffers(1, &framebuffer);
        BindFramebuffer(framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    }

    /// The last frame whose draw list showed the texture.
    int lastListedFrame = 0;

    /// Whether this frame's draws may change the levels or the size that the card holds. What cameras draw into
    /// never gets smaller levels.
    bool NeedsMeasuring(const Texture& source) const
    {
        return !dynamic_cast<const RenderTexture*>(&source) && (!hasMipLevels || held != size || MayBeHalved(source));
    }

    /// After a frame's draws of a shipped picture have been measured: once they have needed it at no more than a
    /// size that saves a tenth of its memory for longer than an undrawn picture stays, the next Refresh holds it at
    /// the largest size that they needed meanwhile. Draws that need more than half size are given the room that a
    /// picture grows by beyond them; draws that shrink it to half size or further need half size, as when it is first
    /// shown so, and no more.
    void NoteNeed(const Texture& source, int frame)
    {
        if (!MayBeHalved(source) || !std::isfinite(shrinking.leastSquared) || held == Vector2Int())
            return;
        const Vector2Int needed = NeededSize(source);
        const Vector2Int heldForNeed = needed == size / 2 ? needed : GrownSize(needed, size);
        if (!SavesATenth(heldForNeed, held))
        {
            lastFrameNeedingHeld = frame;
            neededSince = {};
            return;
        }
        neededSince = glm::max(neededSince, needed);
        if (frame - lastFrameNeedingHeld > GraphicsDevice::UndrawnFramesKept)
            smallerWanted = neededSince;
    }

    /// How this frame's draws shrink the texture, in texels of its full size. Measured afresh for every frame; what
    /// needs no measuring shrinks nothing.
    Shrinking shrinking;

    /// Whether this frame's draws shrink the texture so far that the sampler would read smaller levels.
    bool NeedsMipLevels() const { return !hasMipLevels && MipLevelsNeededAt(held); }

    /// When the next Refresh sends the whole picture to the card anew, which the picture workers may then make ready:
    /// the held size and whether smaller levels come with it. Only for a picture that comes from its file.
    std::optional<std::pair<Vector2Int, bool>> NextWholeUpload(const Texture& source) const
    {
        if (!source.IsShipped() || source.HasDecodedPixels())
            return std::nullopt;
        const Vector2Int wanted = WantedSize(source);
        if (size == Vector2Int(source.Size()) && wanted == held)
            return std::nullopt;
        return std::pair(wanted, MipLevelsNeededAt(wanted, source.Size()));
    }

    /// The held size and whether smaller levels come with it, for a picture that the draws measured in `shrinking`
    /// show for the first time.
    static std::pair<Vector2Int, bool> FirstUpload(const Texture& source, const Shrinking& shrinking)
    {
        const Vector2Int needed = NeededSize(source, shrinking);
        return {needed, MipLevelsNeededAt(shrinking, needed, source.Size())};
    }

    /// Has the levels of the next whole upload made by the picture workers. The texture stays alive until they are
    /// sent.
    void Prepare(const Ref<Texture>& source, Vector2Int wanted, bool withMipLevels)
    {
        Adopt(source, LevelBytes(wanted, withMipLevels),
              PictureWorkers::Shared().Run<PreparedLevels>(PictureWorkers::WorkOf(*source),
                                                           [&texture = *source, wanted, withMipLevels] {
                                                               return PrepareLevels(texture, wanted, withMipLevels);
                                                           }));
    }

    /// The same, with levels that the workers were asked for before.
    void Adopt(Ref<Texture> source, std::size_t bytes, std::future<PreparedLevels> levels)
    {
        preparing = std::move(source);
        preparedBytes = bytes;
        prepared = std::move(levels);
    }

    /// What the card takes for the levels made ahead that it has not sent yet; nothing when there are none.
    std::size_t PreparedBytes() const { return prepared.valid() ? preparedBytes : 0; }

    /// Waits for levels made ahead that no draw sent, and lets them go.
    void DropPrepared()
    {
        if (prepared.valid())
            LetGoOfLevels(prepared.get());
        preparing = nullptr;
    }

    GLuint Name() const { return name; }

    /// The sampler state as last bound.
    int SamplerState() const { return SamplerStateOf(repeats, hasMipLevels, HeldSize()); }

    /// The sampler state that the frame's first draw of the texture binds, once it has brought the texture up to date
    /// at the size and with the levels that the frame's draws need. For after the frame has been measured.
    int SamplerStateToBind(const Texture& source) const
    {
        const Vector2Int full(source.Size());
        const Vector2Int wanted = WantedSize(source);
        if (size != full || wanted != held)
            return SamplerStateOf(Repeats(source), MipLevelsNeededAt(wanted, full), wanted);
        return SamplerStateOf(Repeats(source), hasMipLevels || MipLevelsNeededAt(held), held);
    }

    /// A single texel reads the same either way, so it takes the wrap of most pictures.
    static bool Repeats(const Texture& source)
    {
        return source.WrapMode() == TextureWrapMode::Repeat && source.Size() != Vector2(1, 1);
    }

    /// The size of the picture on the card; zero before its first upload.
    Vector2Int HeldSize() const { return held; }

    /// Lets the next frame's draws choose the held size again, as for a new texture.
    void ChooseSizeAgain() { isSizeChosenAgain = true; }

    /// Makes the smaller levels, and keeps them up to date from then on. The texture must be bound.
    void AddMipLevels(const Texture& source)
    {
        hasMipLevels = true;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        MakeMipLevels(BakedLevelBelow(source, held));
    }

private:
    static inline const float HalfSizeThreshold = TexelsPerPixelForHalfSize * TexelsPerPixelForHalfSize;

    /// A picture is held smaller than half size only where that saves at least a tenth of its memory: shrinking it by
    /// less would cost sharpness for little.
    static constexpr float LeastSquaredForShrinking = 1.f / 0.9f;

    /// A picture that a draw needs larger than it is held grows by this much more on each side than the draw needs,
    /// so that draws that sway a little, as a character's bob, are not each decoded and sent again.
    static constexpr float GrowthMargin = 1.25f;

    /// Fonts and what cameras draw into keep their texel sizes; a picture that does not halve evenly would be rounded.
    static bool MayBeHalved(const Texture& source)
    {
        return source.IsShipped() && source.Width() % 2 == 0 && source.Height() % 2 == 0;
    }

    /// The size that this frame's draws need: half size where every draw shrinks the picture at least that far, else
    /// the smallest at which each pixel still steps over at least one texel.
    Vector2Int NeededSize(const Texture& source) const { return NeededSize(source, shrinking); }

    static Vector2Int NeededSize(const Texture& source, const Shrinking& shrinking)
    {
        const Vector2Int full(source.Size());
        if (!MayBeHalved(source) || shrinking.leastSquared < LeastSquaredForShrinking)
            return full;
        if (shrinking.leastSquared >= HalfSizeThreshold)
            return full / 2;
        const float part = 1.f / std::sqrt(shrinking.leastSquared);
        const auto side = [part](int full) {
            return std::min(full, static_cast<int>(std::ceil(static_cast<float>(full) * part)));
        };
        return {side(full.x), side(full.y)};
    }

    /// The size for a draw that needs `needed`, larger than held: with room to grow, or full where that room would
    /// leave less than a tenth of the memory saved.
    static Vector2Int GrownSize(Vector2Int needed, Vector2Int full)
    {
        const auto side = [](int needed, int full) {
            return std::min(full, static_cast<int>(std::ceil(static_cast<float>(needed) * GrowthMargin)));
        };
        const Vector2Int grown(side(needed.x, full.x), side(needed.y, full.y));
        return SavesATenth(grown, full) ? grown : full;
    }

    /// Whether holding a picture at `smaller` rather than at `larger` saves at least a tenth of its memory.
    static bool SavesATenth(Vector2Int smaller, Vector2Int larger)
    {
        return static_cast<float>(smaller.x) * static_cast<float>(smaller.y) * LeastSquaredForShrinking <=
               static_cast<float>(larger.x) * static_cast<float>(larger.y);
    }

    /// The size that the next Refresh holds the picture at.
    Vector2Int WantedSize(const Texture& source) const
    {
        const Vector2Int needed = NeededSize(source);
        return size != Vector2Int(source.Size()) || isSizeChosenAgain ? needed
               : needed.x > held.x || needed.y > held.y               ? GrownSize(needed, size)
               : smallerWanted != Vector2Int()                        ? glm::max(smallerWanted, needed)
                                                                      : held;
    }

    /// Whether this frame's draws shrink the picture, held at `at`, so far that the sampler would read smaller levels.
    bool MipLevelsNeededAt(Vector2Int at, std::optional<Vector2Int> fullSize = std::nullopt) const
    {
        return MipLevelsNeededAt(shrinking, at, fullSize.value_or(size));
    }

    static bool MipLevelsNeededAt(const Shrinking& shrinking, Vector2Int at, Vector2Int full)
    {
        const float heldPart = full.x > 0 ? std::max(static_cast<float>(at.x) / static_cast<float>(full.x),
                                                     static_cast<float>(at.y) / static_cast<float>(full.y))
                                          : 1.f;
        const float heldShrinking = shrinking.mostSquared * heldPart * heldPart;
        return heldShrinking > TexelsPerPixelForMipLevels * TexelsPerPixelForMipLevels;
    }

    /// Sends the levels made ahead for this upload, if they were; they go either way. Smaller levels that were not
    /// made with them come from the file, or are made from the held one.
    bool SendPrepared(const Texture& source)
    {
        if (!prepared.valid())
            return false;
        PreparedLevels levels = prepared.get();
        preparing = nullptr;
        if (!levels.isDecoded || levels.held != held)
        {
            LetGoOfLevels(std::move(levels));
            return false;
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, held.x, held.y, GL_RGBA, GL_UNSIGNED_BYTE, levels.heldLevel.data());
        if (hasMipLevels && !levels.hasMipLevels)
        {
            levels.nextLevel = BakedLevelBelow(source, held);
            if (!levels.nextLevel)
                levels.nextLevel = Halved(levels.heldLevel, held);
        }
        LetGoOfPixels(std::move(levels.heldLevel));
        if (hasMipLevels)
            MakeMipLevels(std::move(levels.nextLevel));
        return true;
    }

    /// A new texture starts at the size that its first frame needs; once a draw needs it larger it grows, and it
    /// shrinks again when its size is chosen again, or once its draws have needed it smaller for a while.
    void Refresh(Texture& source)
    {
        auto rows = source.TakeChangedRows();
        const bool resized = size != Vector2Int(source.Size());
        const Vector2Int wanted = WantedSize(source);
        isSizeChosenAgain = false;
        smallerWanted = {};
        if (resized || wanted != held)
        {
            lastFrameNeedingHeld = Time::FrameCount();
            neededSince = {};
            // A texture of its own for the new size: the driver would keep the storage of the old one for as long as
            // the smaller levels made at the old size were still there. The framebuffer goes with it, as a texture
            // attached to one that is not bound stays alive after its name is deleted.
            if (size != Vector2Int())
            {
                LetGoOfStorage();
                glDeleteFramebuffers(1, &framebuffer);
                framebuffer = 0;
                glDeleteTextures(1, &name);
                glGenTextures(1, &name);
                glBindTexture(GL_TEXTURE_2D, name);
            }
            size = source.Size();
            held = wanted;
            rows = {0, size.y};
            // Set before the level is made, so that the driver sets aside room for smaller ones only if this frame
            // needs them; adding them later would have it copy the texture into a larger one.
            hasMipLevels = MipLevelsNeededAt(held);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipLevels ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
            isInLentPages = lentPages != nullptr;
            {
                const std::optional<platform::ReadyRoom::LargeBlocks> fromLentPages =
                    isInLentPages ? std::make_optional<platform::ReadyRoom::LargeBlocks>() : std::nullopt;
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, held.x, held.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            }
        }
        if (rows.last == rows.first)
            return;

        // A picture held at neither full nor half size is shrunk whole, from its first row.
        if (RowsAtHeldSize::IsShrunk(size, held))
            rows = {0, size.y};
        const bool isWhole = rows.first == 0 && rows.last == size.y;
        if (isWhole && SendPrepared(source))
        {
            source.ForgetDecodedPixels();
            return;
        }
        // Smaller levels made along the way when the whole held level goes, unless the file holds them.
        const bool isLevelBelowBaked = hasMipLevels && isWhole && IsLevelBelowBaked(source, held);
        HeldLevelRows sent(held, hasMipLevels && isWhole && !isLevelBelowBaked);
        RowsAtHeldSize send(size, held, sent);
        // A whole shipped picture goes from its file to the card in bands.
        const bool isStreamed = isWhole && send.SendFromFile(source);
        if (!isStreamed)
        {
            const std::span<const Pixel> pixels = source.GetImage().Pixels();
            send(pixels.empty() ? pixels : pixels.subspan(static_cast<std::size_t>(rows.first) * size.x), rows);
        }
        if (hasMipLevels)
            MakeMipLevels(isLevelBelowBaked && isStreamed ? BakedLevelBelow(source, held) : sent.TakeNextLevel());
        source.ForgetDecodedPixels();
    }

    /// Makes the smaller levels from the next one, or from the held one. A software driver would draw them, first
    /// compiling shaders for it, which takes far longer than averaging them here. Without the next level the held one
    /// is read back a band at a time, which waits for every draw so far. The texture must be bound.
    void MakeMipLevels(std::optional<std::vector<Pixel>> nextLevel = std::nullopt)
    {
        Vector2Int held = HeldSize();
        if (held.x <= 1 && held.y <= 1)
            return;
        std::vector<Pixel> smaller = nextLevel ? std::move(*nextLevel) : ReadNextLevel(held);

        for (int mipLevel = 1;; ++mipLevel)
        {
            held = HalfOf(held);
            glTexImage2D(GL_TEXTURE_2D, mipLevel, GL_RGBA, held.x, held.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         smaller.data());
            if (held.x == 1 && held.y == 1)
                break;
            std::vector<Pixel> next = Halved(smaller, held);
            LetGoOfPixels(std::exchange(smaller, std::move(next)));
        }
    }

    /// Through a framebuffer of its own that goes at once: one that stayed would keep the storage that the held level
    /// had before the smaller levels came, which the driver replaces by one with room for them all.
    std::vector<Pixel> ReadNextLevel(Vector2Int held)
    {
        GLint previousFramebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
        GLuint reading = 0;
        glGenFramebuffers(1, &reading);
        BindFramebuffer(reading);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        std::vector<Pixel> halved = HalvedHeldLevel(held);
        BindFramebuffer(static_cast<GLuint>(previousFramebuffer));
        glDeleteFramebuffers(1, &reading);
        return halved;
    }

    /// The next level of the held one, read from the framebuffer that holds the texture, a band of an even number of
    /// rows at a time.
    static std::vector<Pixel> HalvedHeldLevel(Vector2Int held)
    {
        const Vector2Int half = HalfOf(held);
        std::vector<Pixel> halved(static_cast<std::size_t>(half.x) * half.y);
        const int bandRows = std::max(2, BandPixels / held.x / 2 * 2);
        std::vector<Pixel> band;
        for (int first = 0; first < held.y; first += bandRows)
        {
            const int count = std::min(bandRows, held.y - first);
            if (count == 1 && held.y > 1)
                break;
            band.resize(static_cast<std::size_t>(count) * held.x);
            glReadPixels(0, first, held.x, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            HalveRows(band, held.x, count, std::span(halved).subspan(static_cast<std::size_t>(first / 2) * half.x));
        }
        return halved;
    }

    /// Before the texture's storage is deleted.
    void LetGoOfStorage()
    {
        if (std::exchange(isInLentPages, false))
            lentStorageFreedAt = Time::FrameCount();
    }

    GLuint name = 0;
    GLuint framebuffer = 0;
    bool isInLentPages = false;
    // The texture outlives the thread that reads it.
    Ref<Texture> preparing;
    std::size_t preparedBytes = 0;
    std::future<PreparedLevels> prepared;
    Vector2Int size;
    Vector2Int held;
    bool hasMipLevels = false;
    bool repeats = false;
    bool isSizeChosenAgain = false;
    // The last frame whose draws needed the held size, the largest size that those since then needed, and that size
    // once they have needed no more for long enough.
    int lastFrameNeedingHeld = 0;
    Vector2Int neededSince;
    Vector2Int smallerWanted;
};

} // namespace

/// Made ahead on the picture workers: the texture, kept alive until they are done, the held size and smaller levels
/// that the levels were made for, and the levels.
class PicturesAhead::Store
{
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    ~Store()
    {
        for (Entry& entry : entries)
            entry.levels.wait();
        for (Entry& entry : leaving)
            entry.levels.wait();
    }

    void Prepare(const DrawList& list)
    {
        LetGoOfFinished();
        const auto find = [this](const Texture* texture) {
            return std::ranges::find(shown, texture, [](const Shown& picture) { return picture.texture.Get(); });
        };
        for (std::size_t index = 0; index < list.Passes().size(); ++index)
            if (IsPassDrawn(list, index, true, true))
                for (const DrawList::Call& call : list.CallsOf(list.Passes()[index]))
                    for (int unit = 0; unit < call.textureCount; ++unit)
                        if (const Ref<Texture>& texture = call.textures[unit];
                            texture->IsShipped() && !texture->HasDecodedPixels() && find(texture.Get()) == shown.end())
                            shown.push_back({texture});
        // As the device measures a frame: over every pass.
        MeasureShrinking(list, [&](const Ref<Texture>& texture) -> Shrinking* {
            const auto found = find(texture.Get());
            return found == shown.end() ? nullptr : &found->shrinking;
        });

        // What the frame no longer shows goes once its workers are done. What it shows at another size is made anew
        // once two frames in a row have shown it at that size: one that the frames show at a new size in each, as it
        // grows in or pulses, keeps what was made until it rests, since the frame that the device first draws would not
        // take a size that a frame before it showed.
        std::size_t held = 0;
        std::vector<const Texture*> resized;
        std::erase_if(entries, [&](Entry& entry) {
            const auto found = find(entry.texture.Get());
            const bool isShown = found != shown.end();
            // One that a frame or two leave out, as a flash that has faded out before it starts over, is kept for when
            // it comes back: made again, it would be decoded anew each time.
            entry.unshownFrames = isShown ? 0 : entry.unshownFrames + 1;
            if (!isShown && entry.unshownFrames <= UnshownFramesKept)
            {
                held += LevelBytes(entry.held, entry.hasMipLevels);
                return false;
            }
            const bool isReady = entry.levels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            const auto [needed, withMipLevels] =
                isShown ? CardTexture::FirstUpload(*entry.texture, found->shrinking) : std::pair(Vector2Int(), false);
            const bool isResting = needed == std::exchange(entry.lastNeeded, needed);
            if (isShown && (!isReady || needed == entry.held || !isResting))
            {
                if (needed == entry.held && withMipLevels && !entry.hasMipLevels)
                    AddSmallerLevels(entry);
                held += LevelBytes(entry.held, entry.hasMipLevels);
                found->isTaken = true;
                return false;
            }
            if (isShown)
                resized.push_back(entry.texture.Get());
            leaving.push_back(std::move(entry));
            return true;
        });

        // The largest first, since they take longest.
        std::vector<Entry> made;
        for (const Shown& picture : shown)
            if (!picture.isTaken)
            {
                const auto [size, withMipLevels] = CardTexture::FirstUpload(*picture.texture, picture.shrinking);
                made.push_back({picture.texture,
                                size,
                                withMipLevels,
                                {},
                                std::ranges::find(resized, picture.texture.Get()) != resized.end(),
                                size});
            }
        // What the frame showed is held by the entries alone.
        shown.clear();
        std::ranges::sort(made, std::greater(),
                          [](const Entry& entry) { return LevelBytes(entry.held, entry.hasMipLevels); });
        for (Entry& entry : made)
        {
            if (held + LevelBytes(entry.held, entry.hasMipLevels) > AheadBytes)
                continue;
            held += LevelBytes(entry.held, entry.hasMipLevels);
            // One made again at another size, as it grows in, is not waited for: it goes after the others, in turn,
            // so that it keeps none of them waiting however often it is made.
            ++madeCount;
            entry.levels = PictureWorkers::Shared().Run<PreparedLevels>(
                entry.isResized ? 0 : PictureWorkers::WorkOf(*entry.texture),
                [&texture = *entry.texture, size = entry.held, withMipLevels = entry.hasMipLevels] {
                    return PrepareLevels(texture, size, withMipLevels);
                });
            entries.push_back(std::move(entry));
        }
    }

    std::size_t MadeCount() const { return madeCount; }

    /// What the card takes for the pictures made ready, as they are sent.
    std::size_t Bytes() const
    {
        std::size_t bytes = 0;
        for (const Entry& entry : entries)
            bytes += LevelBytes(entry.held, entry.hasMipLevels);
        return bytes;
    }

    bool IsReady() const
    {
        return std::ranges::all_of(entries, [](const Entry& entry) {
            return entry.isResized || entry.levels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }

    /// The levels made for the texture at that size, if they were.
    std::optional<std::pair<Ref<Texture>, std::future<PreparedLevels>>> Take(const Texture& texture, Vector2Int held)
    {
        const auto found = std::ranges::find_if(
            entries, [&](const Entry& entry) { return entry.texture.Get() == &texture && entry.held == held; });
        if (found == entries.end())
            return std::nullopt;
        std::pair taken(std::move(found->texture), std::move(found->levels));
        entries.erase(found);
        return taken;
    }

    /// Once a device draws, nothing more is taken: the rest goes as soon as the workers are done with it. True once
    /// nothing is left.
    bool LetGo()
    {
        std::ranges::move(entries, std::back_inserter(leaving));
        entries.clear();
        LetGoOfFinished();
        return leaving.empty();
    }

private:
    /// At most what the pictures of a screen take: those of the map, for a returning player, are about 17 MB.
    static constexpr std::size_t AheadBytes = 32 << 20;

    /// The frames in a row that may leave out a picture made ready before it goes.
    static constexpr int UnshownFramesKept = 2;

    struct Entry
    {
        Ref<Texture> texture;
        Vector2Int held;
        bool hasMipLevels = false;
        std::future<PreparedLevels> levels;
        /// Made again at another size, for a picture that was made ready before.
        bool isResized = false;
        /// The size that the latest prepared frame would hold it at.
        Vector2Int lastNeeded;
        /// The frames in a row, up to the latest prepared, that left it out.
        int unshownFrames = 0;
    };

    /// A picture that the frames come to shrink further, at the size that it was made for, needs its smaller levels
    /// too: the workers add them once it has been made, so that the first drawn frame need not.
    static void AddSmallerLevels(Entry& entry)
    {
        entry.hasMipLevels = true;
        entry.levels = PictureWorkers::Shared().Run<PreparedLevels>(
            // Behind every job, the one that makes the picture too, which is then under way or done.
            0,
            [made = std::make_shared<std::future<PreparedLevels>>(std::move(entry.levels)), &texture = *entry.texture] {
                PreparedLevels levels = made->get();
                if (levels.isDecoded && !levels.hasMipLevels)
                {
                    levels.nextLevel = BakedLevelBelow(texture, levels.held);
                    if (!levels.nextLevel)
                        levels.nextLevel = Halved(levels.heldLevel, levels.held);
                    levels.hasMipLevels = true;
                }
                return levels;
            });
    }

    void LetGoOfFinished()
    {
        std::erase_if(leaving, [](Entry& entry) {
            if (entry.levels.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return false;
            try
            {
                LetGoOfLevels(entry.levels.get());
            }
            catch (...)
            {
                // What failed to be made was never going to be sent.
            }
            return true;
        });
    }

    /// A shipped picture that the frame being prepared shows, and whether an entry made ready before serves it. Every
    /// frame before the window opens is prepared, so the list keeps its memory from one to the next.
    struct Shown
    {
        Ref<Texture> texture;
        Shrinking shrinking;
        bool isTaken = false;
    };

    std::vector<Entry> entries;
    std::vector<Entry> leaving;
    std::vector<Shown> shown;
    std::size_t madeCount = 0;
};

PicturesAhead::PicturesAhead() : store(std::make_unique<Store>())
{
    // Before the window's thread starts loading the driver.
    PictureWorkers::Shared().Start();
}

PicturesAhead::~PicturesAhead() = default;

void PicturesAhead::Prepare(const DrawList& list)
{
    if (store)
        store->Prepare(list);
}

bool PicturesAhead::IsReady() const
{
    return !store || store->IsReady();
}

std::size_t PicturesAhead::MadeCount() const
{
    return store ? store->MadeCount() : 0;
}

class GraphicsDevice::Context
{
public:
    /// Without a window it makes one that no display shows.
    explicit Context(SDL_Window* window)
    {
        if (!window)
            window = OpenHiddenWindow();
        context.reset(window ? SDL_GL_CreateContext(window) : nullptr);
        if (!context)
            ThrowDriverError(SDL_GetError());
        for (const char* extension : {"GL_OES_texture_npot", "GL_OES_element_index_uint"})
            if (!SDL_GL_ExtensionSupported(extension))
                ThrowDriverError(fmt::format("the driver lacks {}", extension));
        shownWindow = window;
    }

    void MakeCurrent(bool isCurrent)
    {
        if (SDL_GL_MakeCurrent(shownWindow, isCurrent ? context.get() : nullptr) != 0)
            ThrowDriverError(SDL_GetError());
    }

private:
    static void CloseHiddenWindow(SDL_Window* window)
    {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* OpenHiddenWindow()
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return nullptr;
        RequestWindowFormat();
        hiddenWindow.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        return hiddenWindow.get();
    }

    std::unique_ptr<SDL_Window, decltype(&CloseHiddenWindow)> hiddenWindow{nullptr, CloseHiddenWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    SDL_Window* shownWindow = nullptr;
};

/// Programs and buffers go with the context, so only textures are deleted one by one.
class GraphicsDevice::Painter
{
public:
    explicit Painter(bool hasWindow) : hasWindow(hasWindow)
    {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        isRasterizedInSoftware = renderer && (std::string_view(renderer).starts_with("llvmpipe") ||
                                              std::string_view(renderer).starts_with("softpipe"));
        std::array<GLuint, 2> buffers{};
        glGenBuffers(buffers.size(), buffers.data());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

        using Vertex = DrawList::Vertex;
        const auto describe = [](Attribute attribute, GLint size, GLenum type, std::size_t offset) {
            glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
            glEnableVertexAttribArray(attribute);
        };
        describe(PositionAttribute, 2, GL_FLOAT, offsetof(Vertex, position));
        describe(UvAttribute, 2, GL_FLOAT, offsetof(Vertex, uv));
        describe(ColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
        describe(TextureAttribute, 1, GL_FLOAT, offsetof(Vertex, texture));
        glEnable(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        glDisable(GL_DITHER);
        keptPrograms = KeptPrograms::OfDriver(Folders::Cache() / "programs");
    }

    ~Painter()
    {
        for (const auto& [state, name] : standIns)
            glDeleteTextures(1, &name);
    }

    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Says which passes the frame draws: into textures, on the screen, or both.
    void Upload(const DrawList& list, bool drawsTargets, bool drawsScreen)
    {
        // A shipped picture can be decoded again whenever a later frame draws it.
        const int frame = Time::FrameCount();
        std::erase_if(textures, [frame](const auto& entry) {
            return !entry.first || (entry.first->IsShipped() &&
                                    frame - entry.second.lastListedFrame > GraphicsDevice::UndrawnFramesKept);
        });
        if (const int asked = Graphics::UndrawnPictureReleases(); asked != undrawnPictureReleases)
        {
            if (std::exchange(undrawnPictureReleases, asked))
                ReleaseUndrawnPictures(list);
        }
        // A window of another size shows the pictures at other scales.
        if (Screen::Size() != screenSize)
        {
            if (std::exchange(screenSize, Screen::Size()))
                for (auto& [texture, card] : textures)
                    card.ChooseSizeAgain();
        }
        Measure(list);
        PrepareWholeUploads(list, drawsTargets, drawsScreen);
        // While the workers make pictures ready, the compiler builds what the frame draws them with. Its library goes
        // before the frame's pictures come, so that the frame never holds both: as the board first shows, the program
        // of a few textures that its pieces need would otherwise load it beside their pictures.
        isDrawing = false;
        BuildProgramsOfKindsToDraw(list, drawsTargets, drawsScreen);
        ReleaseCompiler();
        isDrawing = true;
        glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);
        ReadyNextTexture();
    }

    void DrawTargets(const DrawList& list)
    {
        for (const DrawList::Pass& pass : list.Passes())
        {
            if (!pass.target)
                continue;
            textures[pass.target].BindForDrawing(*pass.target);
            DrawPass(list, pass);
        }
    }

    void DrawScreen(const DrawList& list)
    {
        BindScreen();
        glScissor(0, 0, Screen::Width(), Screen::Height());
        Clear({0, 0, 0, 1});

        // A window whose alpha fell below 1 would let the desktop shine through.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        // What a screen in front of everything covers costs no drawing.
        const std::span<const DrawList::Pass> passes = list.Passes();
        for (const DrawList::Pass& pass : passes.subspan(list.FirstSeenPass()))
            if (!pass.target)
                DrawPass(list, pass);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    /// Gives `put` what the screen shows of the list, as bytes, a part at a time: the passes that it sees, their calls
    /// and the corners of their triangles. False when the list draws into a texture or shows one that changed or is new
    /// to the card, whose pixels no bytes tell, and as soon as `put` refuses a part.
    template <typename Put>
    bool DescribeSeen(const DrawList& list, Put put) const
    {
        const auto putValue = [&put](const auto& value) { return put(std::as_bytes(std::span(&value, 1))); };
        const std::span<const DrawList::Pass> passes = list.Passes();
        if (std::ranges::any_of(passes, [](const DrawList::Pass& pass) { return bool(pass.target); }))
            return false;
        if (!putValue(Screen::Size()))
            return false;
        for (const DrawList::Pass& pass : passes.subspan(list.FirstSeenPass()))
        {
            if (!putValue(pass.pixelRect) || !putValue(pass.clearColor.value_or(Color(0, 0, 0, -1))))
                return false;
            for (const DrawList::Call& call : ShownCallsOf(list, pass))
            {
                for (const Ref<Texture>& texture : call.Textures())
                    if (texture->HasChangedRows() || !textures.contains(Weak<Texture>(*texture)) ||
                        !putValue(texture.Get()))
                        return false;
                if (!putValue(call.blend) || !putValue(call.shading) || !putValue(call.indexCount))
                    return false;
                for (const std::uint32_t index : list.Indices().subspan(call.firstIndex, call.indexCount))
                    if (!putValue(list.Vertices()[index]))
                        return false;
            }
        }
        return true;
    }

    int ProgramsBuiltWhileDrawing() const { return programsBuiltWhileDrawing; }

    Vector2Int HeldSize(Texture& texture) const
    {
        const auto card = textures.find(Weak<Texture>(texture));
        return card == textures.end() ? Vector2Int() : card->second.HeldSize();
    }

    /// The compiler keeps its library of built-in functions, several megabytes, until it is told that no shader follows
    /// for now. Programs are built seldom, and mostly several in one frame, which load the library once: it is told
    /// once the frame has built its programs, before it sends its pictures. A program linked from what the driver gave
    /// back compiles nothing. The heap would keep the library's pages for whatever it hands out next, and the level
    /// that builds a program in its busiest moments would hold them from then on, so the workers give them back.
    void ReleaseCompiler()
    {
        if (!std::exchange(isCompilerLoaded, false))
            return;
        glReleaseShaderCompiler();
        ReturnFreedPagesSoon();
    }

    /// Once the frame has been drawn. Closing the first drawn frame's room takes a few milliseconds, as it waits for
    /// the workers: a software driver spends them rasterizing the frame, once it has been given it. A frame that draws
    /// nothing, as one skipped right after the take-over, leaves the room of the first drawn frame to the frame that
    /// draws.
    void EndFrame(bool isDrawn = true)
    {
        isDrawing = false;
        if (isRasterizedInSoftware && (isCompilerLoaded || (isDrawn && readyPages)))
            glFlush();
        ReleaseCompiler();
        DropPrepared();
        if (isDrawn)
            readyPages.reset();
        // The driver lets go of a deleted texture once the batch that sampled it is taken up again, in the next frame.
        if (lentStorageFreedAt && Time::FrameCount() > *lentStorageFreedAt)
        {
            lentStorageFreedAt.reset();
            ReturnFreedPagesSoon();
        }
    }

    /// Before the first frame: the pictures made ahead go to the frame that shows them, and a software driver, which
    /// keeps their textures in this process's memory, gets pages made ready meanwhile for them and for what that frame
    /// builds.
    void TakeAhead(std::unique_ptr<PicturesAhead::Store> store)
    {
        ahead = std::move(store);
        if (ahead && isRasterizedInSoftware && ahead->Bytes() > 0)
            readyPages.emplace(ahead->Bytes() + FirstFrameBytesBesidesPictures);
    }

private:
    static void Clear(const Color& color)
    {
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void BindScreen()
    {
        if (hasWindow)
        {
            BindFramebuffer(0);
            return;
        }
        if (!offscreen || offscreen->Size() != Screen::Size())
            offscreen = New<RenderTexture>(Screen::Width(), Screen::Height());
        textures[offscreen].BindForDrawing(*offscreen);
    }

    void DrawPass(const DrawList& list, const DrawList::Pass& pass)
    {
        const glm::ivec4 area(pass.pixelRect.x, pass.pixelRect.y, pass.pixelRect.width, pass.pixelRect.height);
        glViewport(area[0], area[1], area[2], area[3]);
        glScissor(area[0], area[1], area[2], area[3]);
        const std::optional<std::size_t> over = CallOverTheViewport(list, pass);
        if (pass.clearColor && !over)
            Clear(*pass.clearColor);

        for (const DrawList::Call& whole : list.CallsOf(pass).subspan(over.value_or(0)))
            for (const DrawList::Call& call : DrawnCalls(list, whole, parts))
                DrawCall(call, !pass.target);
    }

    /// The kind that draws the call, with the sampler states that its textures have as it is drawn.
    DrawKind KindOf(const DrawList::Call& call, bool isOnScreen,
                    const std::array<int, DrawList::MaxTexturesInACall>& samplerStates) const
    {
        DrawKind kind{
            .shading = call.shading, .blend = call.blend, .isOnScreen = isOnScreen, .textureCount = call.textureCount};
        std::copy_n(samplerStates.begin(), call.textureCount, kind.samplerStates.begin());
        std::sort(kind.samplerStates.begin(), kind.samplerStates.begin() + call.textureCount);
        return kind;
    }

    /// Builds the programs that the frame's draws will pick, in the order in which they pick them: a call of a few
    /// textures may be drawn by a program of more, which another draw of this frame may be the first to need.
    void BuildProgramsOfKindsToDraw(const DrawList& list, bool drawsTargets, bool drawsScreen)
    {
        std::vector<DrawKind>& kinds = kindsToBuild;
        kinds.assign(kindsBuilt.begin(), kindsBuilt.end());
        const auto build = [&](const DrawList::Pass& pass) {
            for (const DrawList::Call& whole : ShownCallsOf(list, pass))
                for (const DrawList::Call& call : DrawnCalls(list, whole, parts))
                {
                    std::array<int, DrawList::MaxTexturesInACall> states{};
                    for (int i = 0; i < call.textureCount; ++i)
                        states[i] = textures[call.textures[i]].SamplerStateToBind(*call.textures[i]);
                    const DrawKind drawn = KindToDraw(KindOf(call, !pass.target, states), kinds);
                    NoteBuilt(drawn, kinds);
                    ProgramFor(drawn.shading, drawn.textureCount);
                }
        };
        // As the frame draws them: into textures first, then on the screen.
        const std::span<const DrawList::Pass> passes = list.Passes();
        for (std::size_t index = 0; index < passes.size(); ++index)
            if (passes[index].target && IsPassDrawn(list, index, drawsTargets, drawsScreen))
                build(passes[index]);
        for (std::size_t index = 0; index < passes.size(); ++index)
            if (!passes[index].target && IsPassDrawn(list, index, drawsTargets, drawsScreen))
                build(passes[index]);
    }

    void DrawCall(const DrawList::Call& call, bool isOnScreen)
    {
        const std::array<CardTexture*, DrawList::MaxTexturesInACall> cards = RefreshTextures(call);
        std::array<int, DrawList::MaxTexturesInACall> states{};
        for (int i = 0; i < call.textureCount; ++i)
            states[i] = cards[i]->SamplerState();
        const DrawKind drawn = KindToDraw(KindOf(call, isOnScreen, states), kindsBuilt);
        NoteBuilt(drawn, kindsBuilt);
        Program& program = ProgramFor(drawn.shading, drawn.textureCount);
        glUseProgram(program.name);
        SetBlend(call.blend);
        BindUnits(call, cards, drawn, program);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                       BufferOffset(call.firstIndex * sizeof(std::uint32_t)));
    }

    /// A shipped picture can be decoded again whenever a later frame draws it; anything else keeps its card copy.
    void ReleaseUndrawnPictures(const DrawList& list)
    {
        std::unordered_set<const Texture*> drawn;
        for (const DrawList::Call& call : list.Calls())
            for (int unit = 0; unit < call.textureCount; ++unit)
                drawn.insert(call.textures[unit].Get());
        const std::size_t released = std::erase_if(textures, [&drawn](const auto& entry) {
            return entry.first->IsShipped() && !drawn.contains(entry.first.Get());
        });
        // A software driver holds on to a deleted texture until it begins its next batch, which would be in this
        // frame's draws, after the frame has built its programs and made its pictures ready. The screen's clear begins
        // it now, so that the pictures of the screen before are gone first; the frame clears the screen again.
        if (released > 0 && isRasterizedInSoftware)
        {
            BindScreen();
            glScissor(0, 0, Screen::Width(), Screen::Height());
            Clear({0, 0, 0, 1});
            ReturnFreedPagesSoon();
        }
        // What a screen before enlarged, the new one may show smaller again.
        for (auto& [texture, card] : textures)
            card.ChooseSizeAgain();
    }

    /// Where a frame sends several shipped pictures to the card whole, as when a screen first shows, their levels are
    /// made from their files side by side by the picture workers; the textures of passes that the frame does not draw
    /// wait.
    void PrepareWholeUploads(const DrawList& list, bool drawsTargets, bool drawsScreen)
    {
        std::vector<std::tuple<CardTexture*, Ref<Texture>, Vector2Int, bool>> uploads;
        const std::span<const DrawList::Pass> passes = list.Passes();
        for (std::size_t index = 0; index < passes.size(); ++index)
        {
            if (!IsPassDrawn(list, index, drawsTargets, drawsScreen))
                continue;
            for (const DrawList::Call& call : ShownCallsOf(list, passes[index]))
                for (int unit = 0; unit < call.textureCount; ++unit)
                {
                    CardTexture& card = textures[call.textures[unit]];
                    const bool isListed =
                        std::ranges::any_of(uploads, [&](const auto& u) { return std::get<0>(u) == &card; }) ||
                        std::ranges::find(prepared, &card) != prepared.end();
                    if (isListed)
                        continue;
                    const auto upload = card.NextWholeUpload(*call.textures[unit]);
                    if (!upload)
                        continue;
                    if (auto madeAhead = ahead ? ahead->Take(*call.textures[unit], upload->first) : std::nullopt)
                    {
                        card.Adopt(std::move(madeAhead->first), LevelBytes(upload->first, upload->second),
                                   std::move(madeAhead->second));
                        prepared.push_back(&card);
                    }
                    else
                        uploads.emplace_back(&card, call.textures[unit], upload->first, upload->second);
                }
        }
        if (ahead && ahead->LetGo())
            ahead.reset();
        // The largest goes to the card from its file a band at a time, as the frame draws it, unless it is small; the
        // others are made whole, which memory holds besides the card's copy until they are sent, so only as many as fit
        // in a budget.
        const auto bytes = [](const auto& upload) { return LevelBytes(std::get<2>(upload), std::get<3>(upload)); };
        const auto largest = std::ranges::max_element(uploads, {}, bytes);
        std::size_t held = 0;
        for (auto upload = uploads.begin(); upload != uploads.end(); ++upload)
            if ((upload != largest || bytes(*upload) <= MostBytesMadeWholeAlone) &&
                held + bytes(*upload) <= PreparedBytes)
            {
                held += bytes(*upload);
                auto& [card, texture, size, withMipLevels] = *upload;
                card->Prepare(texture, size, withMipLevels);
                prepared.push_back(card);
            }
    }

    /// Has the pages lent to the driver made ready for the next texture whose levels were made ahead, which the draws
    /// that come first leave the workers time for.
    void ReadyNextTexture()
    {
        if (!readyPages)
            return;
        const auto next =
            std::ranges::find_if(prepared, [](const CardTexture* card) { return card->PreparedBytes() > 0; });
        if (next != prepared.end())
            readyPages->ReadyAhead((*next)->PreparedBytes());
    }

    /// How many bytes the levels that one frame makes ahead may take at most.
    static constexpr std::size_t PreparedBytes = 8 << 20;
    /// A picture that takes no more than a band is made whole by the workers even when it is the largest of its frame,
    /// or the only one, as a glow shown at a new size: whole, it takes no more memory than its band would.
    static constexpr std::size_t MostBytesMadeWholeAlone = BandPixels * sizeof(Pixel);

    /// Levels made ahead for this frame that it did not send go.
    void DropPrepared()
    {
        for (CardTexture* card : prepared)
            card->DropPrepared();
        prepared.clear();
    }

    /// Works out how far the frame's triangles shrink each texture whose size or levels may still change.
    void Measure(const DrawList& list)
    {
        for (auto& [texture, card] : textures)
            card.shrinking = {};
        MeasureShrinking(list, [this](const Ref<Texture>& texture) -> Shrinking* {
            CardTexture& card = textures[texture];
            card.lastListedFrame = Time::FrameCount();
            return card.NeedsMeasuring(*texture) ? &card.shrinking : nullptr;
        });
        for (auto& [texture, card] : textures)
            if (texture && card.lastListedFrame == Time::FrameCount())
                card.NoteNeed(*texture, Time::FrameCount());
    }

    /// Brings the call's textures up to date, with smaller levels where this frame shrinks them far enough.
    std::array<CardTexture*, DrawList::MaxTexturesInACall> RefreshTextures(const DrawList::Call& call)
    {
        std::array<CardTexture*, DrawList::MaxTexturesInACall> cards{};
        glActiveTexture(GL_TEXTURE0);
        for (int i = 0; i < call.textureCount; ++i)
        {
            cards[i] = &textures[call.textures[i]];
            const bool isSent = cards[i]->PreparedBytes() > 0;
            // What the frame took from the room since the texture's pages were asked for, as the driver compiling a
            // shader, moved the texture past them.
            if (isSent)
                ReadyNextTexture();
            cards[i]->BindForReading(*call.textures[i]);
            if (cards[i]->NeedsMipLevels())
                cards[i]->AddMipLevels(*call.textures[i]);
            if (isSent)
                ReadyNextTexture();
        }
        return cards;
    }

    /// Binds the call's textures to the units of the kind that draws it, each to a unit of its own sampler state, in
    /// the call's order among those of one state; a unit that none of them takes gets the stand-in of its state, which
    /// no vertex picks. Leaves unit 0 active.
    void BindUnits(const DrawList::Call& call, const std::array<CardTexture*, DrawList::MaxTexturesInACall>& cards,
                   const DrawKind& drawn, Program& program)
    {
        std::array<bool, DrawList::MaxTexturesInACall> isBound{};
        std::array<float, DrawList::MaxTexturesInACall> unitOfTexture = program.unitOfTexture;
        for (int unit = drawn.textureCount - 1; unit >= 0; --unit)
        {
            glActiveTexture(GL_TEXTURE0 + unit);
            const int state = drawn.samplerStates[unit];
            // Units of one state take the call's textures of that state in order, the last unit the last texture.
            int texture = -1;
            for (int i = call.textureCount - 1; i >= 0 && texture < 0; --i)
                if (!isBound[i] && cards[i]->SamplerState() == state)
                    texture = i;
            if (texture < 0)
            {
                glBindTexture(GL_TEXTURE_2D, StandIn(state));
                continue;
            }
            isBound[texture] = true;
            glBindTexture(GL_TEXTURE_2D, cards[texture]->Name());
            unitOfTexture[texture] = static_cast<float>(unit);
        }
        if (unitOfTexture != program.unitOfTexture)
        {
            program.unitOfTexture = unitOfTexture;
            glUniform1fv(program.unitOfTextureLocation, call.textureCount, unitOfTexture.data());
        }
    }

    /// The texture that stands in for units that no texture of a call takes, by sampler state; kept, as they are few.
    GLuint StandIn(int samplerState)
    {
        const auto [found, isNew] = standIns.try_emplace(samplerState);
        if (isNew)
        {
            GLint active = GL_TEXTURE0;
            glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
            glActiveTexture(GL_TEXTURE0);
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            found->second = MakeStandIn(samplerState);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
            glActiveTexture(static_cast<GLenum>(active));
        }
        return found->second;
    }

    Program& ProgramFor(const DrawList::Call& call) { return ProgramFor(call.shading, call.textureCount); }

    /// Built when first needed, so that a frame compiles only the shaders that it uses.
    Program& ProgramFor(Shading shading, int textureCount)
    {
        const auto index = static_cast<std::size_t>(shading);
        Program& program = At(At(programs, index), textureCount);
        if (!program.name)
        {
            programsBuiltWhileDrawing += isDrawing ? 1 : 0;
            program = BuildProgram(At(ShadingExpressions, index), textureCount, keptPrograms, isCompilerLoaded);
        }
        return program;
    }

    /// A texture of the fewest texels that has the sampler state, bound to the active unit.
    static GLuint MakeStandIn(int samplerState)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const GLint wrap = (samplerState & Repeating) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        const bool hasMipLevels = samplerState & WithMipLevels;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipLevels ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        Vector2Int size((samplerState & PowerOfTwoWidth) ? 2 : 3, (samplerState & PowerOfTwoHeight) ? 2 : 3);
        const std::vector<Pixel> white(static_cast<std::size_t>(size.x) * size.y, Pixel{255, 255, 255, 255});
        for (int level = 0;; ++level)
        {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
            if (!hasMipLevels || size == Vector2Int(1, 1))
                break;
            size = {std::max(1, size.x / 2), std::max(1, size.y / 2)};
        }
        return name;
    }

public:
    void PrepareDraws(std::span<const DrawKind> kinds, const std::stop_token& stop)
    {
        // One triangle over a viewport of a few pixels in the corner, which the next frame clears, or in a texture of
        // its own for the draws into textures.
        constexpr int Side = 4;
        const Pixel white{255, 255, 255, 255};
        const std::array<DrawList::Vertex, 3> speck{
            {{{-1, -1}, {0, 0}, white}, {{1, -1}, {1, 0}, white}, {{-1, 1}, {0, 1}, white}}};
        const std::array<std::uint32_t, 3> corners{0, 1, 2};
        glBufferData(GL_ARRAY_BUFFER, sizeof(speck), speck.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STREAM_DRAW);

        GLuint target = 0;
        GLuint targetFramebuffer = 0;
        // Binding another framebuffer waits for the driver to rasterize what went before, so the specks of each go
        // together: those on the window first, then those in the texture.
        std::optional<GLuint> bound;
        const auto isOnWindow = [this](const DrawKind& kind) { return kind.isOnScreen && hasWindow; };
        std::vector<const DrawKind*> ordered;
        for (const bool onWindow : {true, false})
            for (const DrawKind& kind : kinds)
                if (isOnWindow(kind) == onWindow)
                    ordered.push_back(&kind);
        for (const DrawKind* const next : ordered)
        {
            const DrawKind& kind = *next;
            if (stop.stop_requested())
                break;
            if (!isOnWindow(kind) && !targetFramebuffer)
            {
                glActiveTexture(GL_TEXTURE0);
                target = MakeStandIn(SamplerStateOf(false, false, {Side, Side}));
                glGenFramebuffers(1, &targetFramebuffer);
                BindFramebuffer(targetFramebuffer);
                bound = targetFramebuffer;
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
            }
            if (const GLuint framebuffer = isOnWindow(kind) ? 0 : targetFramebuffer; bound != framebuffer)
            {
                BindFramebuffer(framebuffer);
                bound = framebuffer;
            }
            glViewport(0, 0, Side, Side);
            glScissor(0, 0, Side, Side);
            // The screen's alpha is never painted.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, kind.isOnScreen ? GL_FALSE : GL_TRUE);
            glUseProgram(ProgramFor(kind.shading, kind.textureCount).name);
            SetBlend(kind.blend);
            for (int unit = kind.textureCount - 1; unit >= 0; --unit)
            {
                const GLuint standIn = StandIn(kind.samplerStates[unit]);
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, standIn);
            }
            NoteBuilt(kind, kindsBuilt);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners.size()), GL_UNSIGNED_INT, BufferOffset(0));
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        BindFramebuffer(0);
        glDeleteFramebuffers(1, &targetFramebuffer);
        glDeleteTextures(1, &target);
        ReleaseCompiler();
    }

private:
    /// What the first drawn frame takes in memory besides the pictures made ahead: the driver's compiler, which builds
    /// the frame's programs, its batch of the frame's triangles, the font's texture and the pictures of the frame that
    /// were not made ahead. About 16 MB on the map of a returning player.
    static constexpr std::size_t FirstFrameBytesBesidesPictures = 20 << 20;

    /// What was made ahead for the first frame: taken by it, and let go once the workers are done with the rest.
    std::unique_ptr<PicturesAhead::Store> ahead;
    std::optional<ReadyPages> readyPages;

    bool hasWindow;
    Ref<RenderTexture> offscreen;
    /// By shading and by the number of textures sampled.
    std::array<std::array<Program, DrawList::MaxTexturesInACall + 1>, ShadingExpressions.size()> programs{};
    std::optional<KeptPrograms> keptPrograms;
    bool isCompilerLoaded = false;
    /// Once a frame has built its programs, it sends its pictures and draws.
    bool isDrawing = false;
    int programsBuiltWhileDrawing = 0;
    std::vector<CardTexture*> prepared;
    /// The kinds drawn so far, in the order of their first draws, and the stand-ins for units that no texture takes.
    std::vector<DrawKind> kindsBuilt;
    /// Those and the kinds that the frame will build, as it works them out before it draws; kept from frame to frame,
    /// so that a frame that builds nothing new takes no memory for them.
    std::vector<DrawKind> kindsToBuild;
    std::unordered_map<int, GLuint> standIns;
    /// What a call is drawn as, kept from call to call.
    std::vector<DrawList::Call> parts;
    std::unordered_map<Weak<Texture>, CardTexture> textures;
    // The window's device is made on the thread that opens the window, while the game boots on its own and may resize
    // the screen or release pictures meanwhile. So the first frame, when no texture is on the card yet, reads both.
    std::optional<int> undrawnPictureReleases;
    std::optional<Vector2> screenSize;
};

void GraphicsDevice::RequestWindowFormat()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
}

GraphicsDevice::GraphicsDevice(SDL_Window* window)
{
    const DriverLeakGuard guard;
    context = std::make_unique<Context>(window);
    painter = std::make_unique<Painter>(window != nullptr);
}

GraphicsDevice::GraphicsDevice() : GraphicsDevice(nullptr) {}

GraphicsDevice::~GraphicsDevice() = default;

void GraphicsDevice::LetGo()
{
    const DriverLeakGuard guard;
    glFlush();
    context->MakeCurrent(false);
}

void GraphicsDevice::TakeOn()
{
    const DriverLeakGuard guard;
    context->MakeCurrent(true);
}

void GraphicsDevice::TakeAhead(PicturesAhead& ahead)
{
    painter->TakeAhead(std::move(ahead.store));
}

std::vector<DrawKind> GraphicsDevice::KindsOf(const DrawList& list)
{
    // Each texture as its first upload would hold it.
    std::unordered_map<const Texture*, Shrinking> shrinking;
    MeasureShrinking(list, [&shrinking](const Ref<Texture>& texture) -> Shrinking* {
        return dynamic_cast<const RenderTexture*>(texture.Get()) ? nullptr : &shrinking[texture.Get()];
    });
    const auto samplerState = [&shrinking](const Texture& texture) {
        const auto found = shrinking.find(&texture);
        const auto [held, hasMipLevels] =
            CardTexture::FirstUpload(texture, found == shrinking.end() ? Shrinking() : found->second);
        return SamplerStateOf(CardTexture::Repeats(texture), hasMipLevels, held);
    };

    // In the order in which the frame draws them, as the frame picks the kinds that draw its calls among those drawn
    // before.
    std::vector<DrawKind> kinds;
    std::vector<DrawList::Call> parts;
    for (std::size_t index = 0; index < list.Passes().size(); ++index)
    {
        if (!IsPassDrawn(list, index, true, true))
            continue;
        const DrawList::Pass& pass = list.Passes()[index];
        for (const DrawList::Call& whole : ShownCallsOf(list, pass))
            for (const DrawList::Call& call : DrawnCalls(list, whole, parts))
            {
                DrawKind kind{.shading = call.shading,
                              .blend = call.blend,
                              .isOnScreen = !pass.target,
                              .textureCount = call.textureCount};
                const auto states = std::span(kind.samplerStates).first(call.textureCount);
                std::ranges::transform(call.Textures(), states.begin(),
                                       [&](const Ref<Texture>& texture) { return samplerState(*texture); });
                // The units take the textures in the order of their sampler states.
                std::ranges::sort(states);
                NoteBuilt(KindToDraw(kind, kinds), kinds);
            }
    }
    std::ranges::sort(kinds);
    const auto repeated = std::ranges::unique(kinds);
    kinds.erase(repeated.begin(), repeated.end());
    return kinds;
}

void GraphicsDevice::PrepareDraws(std::span<const DrawKind> kinds, std::stop_token stop)
{
    const DriverLeakGuard guard;
    painter->PrepareDraws(kinds, stop);
}

void GraphicsDevice::Draw(const DrawList& list)
{
    const DriverLeakGuard guard;
    painter->Upload(list, true, true);
    painter->DrawTargets(list);
    painter->DrawScreen(list);
    painter->EndFrame();
    FinishBatch();
    // A new screen is described afresh, so that it does not keep the memory that a busier screen before it took.
    if (const int releases = Graphics::UndrawnPictureReleases(); releases != describedReleases)
    {
        describedReleases = releases;
        drawnSeen = std::vector<std::byte>();
    }
    // Once drawn, its pictures are on the card as they are now.
    drawnSeen.clear();
    isDrawnDescribed = painter->DescribeSeen(list, [this](std::span<const std::byte> bytes) {
        drawnSeen.insert(drawnSeen.end(), bytes.begin(), bytes.end());
        return true;
    });
}

bool GraphicsDevice::IsDrawnAlready(const DrawList& list)
{
    if (!isDrawnDescribed)
        return false;
    // Compared as it is described, which stops at the first difference.
    std::size_t compared = 0;
    return painter->DescribeSeen(list, [this, &compared](std::span<const std::byte> bytes) {
        if (bytes.size() > drawnSeen.size() - compared ||
            !std::ranges::equal(bytes, std::span(drawnSeen).subspan(compared, bytes.size())))
            return false;
        compared += bytes.size();
        return true;
    }) && compared == drawnSeen.size();
}

void GraphicsDevice::ForgetDrawn()
{
    isDrawnDescribed = false;
}

void GraphicsDevice::DrawTargets(const DrawList& list)
{
    const DriverLeakGuard guard;
    if (std::ranges::none_of(list.Passes(), [](const DrawList::Pass& pass) { return bool(pass.target); }))
    {
        painter->EndFrame(false);
        return;
    }
    painter->Upload(list, true, false);
    painter->DrawTargets(list);
    painter->EndFrame();
    FinishBatch();
}

int GraphicsDevice::ProgramsBuiltWhileDrawing() const
{
    return painter->ProgramsBuiltWhileDrawing();
}

Vector2Int GraphicsDevice::HeldSize(Texture& texture) const
{
    return painter->HeldSize(texture);
}

Image GraphicsDevice::Capture(const DrawList& list)
{
    Image image(Screen::Width(), Screen::Height());
    const DriverLeakGuard guard;
    painter->Upload(list, false, true);
    painter->DrawScreen(list);
    painter->EndFrame();
    glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

} // namespace fizzmere
