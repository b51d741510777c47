// The programs that draw the device's calls: their shaders, by shading and by the number of textures sampled,
// and building them.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/KeptPrograms.h"

#include <array>
#include <optional>
#include <string_view>

namespace fizzmere::graphics_device {

enum Attribute : unsigned int
{
    PositionAttribute,
    UvAttribute,
    ColorAttribute,
    TextureAttribute,
};

/// Picks the larger of the two nearest mip levels, which keeps shrunken art sharp at one look-up a pixel.
constexpr float MipBias = -0.45f;

/// By Shading. Texels and colours are multiplied by their alpha, so filtering leaves no dark fringes.
constexpr std::array ShadingExpressions = {
    "texel * color",
    "vec4(texel.rgb, 1.0) * color",
    "vec4(min(texel.rgb * color.a + color.rgb * texel.a, texel.a * color.a), texel.a * color.a)",
    "vec4(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.a) * color",
};

[[noreturn]] void ThrowDriverError(std::string_view reason);

/// A linked program, and the texture-to-unit lookup that it was last given.
struct Program
{
    unsigned int name = 0;
    int unitOfTextureLocation = -1;
    std::array<float, DrawList::MaxTexturesInACall> unitOfTexture{};
};

/// Sets `compiled` when the compiler ran.
Program BuildProgram(const char* shadingExpression, int textureCount, const std::optional<KeptPrograms>& kept,
                     bool& compiled);

} // namespace fizzmere::graphics_device
