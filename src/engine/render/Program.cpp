// The shaders of the device's programs, and linking them from their sources or from what the driver kept.
#include "engine/render/Program.h"

#include "core/Error.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <numeric>
#include <string>

namespace fizzmere::graphics_device {
namespace {

// A call's textures are bound to units in the order of their sampler states, so the vertex's texture is looked up in
// a table of units, declared ahead. A run of a call drawn apart keeps the call's vertices, whose texture may lie past
// the run's one. The programs of no texture or one pass the vertex's texture place on as it is.
constexpr const char* VertexSource = R"(
{0}attribute vec2 position;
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
    textureInCall = {1};
}})";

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

std::string VertexSourceOf(int textureCount)
{
    if (textureCount < 2)
        return fmt::format(VertexSource, "", "vertexTexture");
    return fmt::format(VertexSource, fmt::format("uniform float unitOfTexture[{}];\n", textureCount),
                       fmt::format("unitOfTexture[int(min(vertexTexture, float({} - 1)) + 0.5)]", textureCount));
}

ProgramSources SourcesOf(const char* shadingExpression, int textureCount)
{
    if (textureCount == 0)
        return {VertexSourceOf(0), fmt::format(PlainFragmentSource, shadingExpression)};
    if (textureCount == 1)
        return {VertexSourceOf(1), fmt::format(OneTextureFragmentSource, shadingExpression, MipBias)};
    return {VertexSourceOf(textureCount), fmt::format(FragmentSource, textureCount, shadingExpression, MipBias)};
}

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

} // namespace

[[noreturn]] void ThrowDriverError(std::string_view reason)
{
    throw Error(ErrorKind::NotSupported, fmt::format("Cannot start OpenGL ES 2: {}", reason));
}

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

} // namespace fizzmere::graphics_device
