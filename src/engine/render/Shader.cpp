/*
 * Holds a constant table of drawing descriptions and hands out references into it. Find searches
 * it by name and Default takes its first entry, so callers share the same objects and nothing is
 * built or freed per lookup.
 */
#include "engine/render/Shader.h"

#include "core/Error.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {
namespace {

// Fields an entry leaves out keep the struct's defaults, so "Unlit/Font" differs from the first
// entry in name only. That entry must stay first, since Default picks it by position.
constexpr Shader shaders[] = {
    {.name = "Unlit/Transparent Colored"},
    {.name = "Unlit/Font"},
    {.name = "Unlit/Texture",
     .shading = Shading::Opaque,
     .vertexEffect = VertexEffect::IgnoreColor,
     .renderQueue = RenderQueue::Opaque},
    {.name = "Unlit/Additive", .blend = BlendMode::Additive},
    {.name = "Unlit/Screen", .blend = BlendMode::Screen},
    {.name = "Unlit/Multiply", .blend = BlendMode::Multiply},
    {.name = "Unlit/Highlight", .shading = Shading::Highlight},
    {.name = "Unlit/Greyscale", .shading = Shading::Greyscale},
    {.name = "Unlit/Wave", .vertexEffect = VertexEffect::Wave},
    {.name = "Unlit/Wave Highlight", .shading = Shading::Highlight, .vertexEffect = VertexEffect::Wave},
    {.name = "Unlit/Clip Area", .vertexEffect = VertexEffect::CameraRect},
    {.name = "MaskOverlay", .blend = BlendMode::Multiply},
    {.name = "MaskOverlay_OverlayBlob"},
    {.name = "MaskOverlay_NoVertexColor", .vertexEffect = VertexEffect::IgnoreColor},
    {.name = "VertexLit", .shading = Shading::Opaque, .renderQueue = RenderQueue::Opaque},
};

} // namespace

const Shader& Shader::Find(std::string_view name)
{
    // The match is exact, case included; if two entries shared a name, the earlier would win.
    const auto found = std::ranges::find(shaders, name, &Shader::name);
    if (found == std::end(shaders))
        throw Error(ErrorKind::KeyNotFound, fmt::format("There is no shader named \"{}\"", name));
    return *found;
}

const Shader& Shader::Default()
{
    return shaders[0];
}

} // namespace fizzmere
