#pragma once

#include <string_view>

// The engine's fixed ways of drawing: blends, shadings and the queues that order them.

namespace fizzmere {

/// Lower queues are drawn first, whatever their depth.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Opaque = 2000;
constexpr int Transparent = 3000;
} // namespace RenderQueue

enum class BlendMode
{
    Alpha,
    Additive,
    Screen,
    Multiply
};

/// How a texel and the vertex colour make a pixel.
enum class Shading
{
    Tint,
    Opaque,    ///< Like Tint, with the texture's alpha ignored.
    Highlight, ///< The vertex colour is added to the texel; its alpha still fades.
    Greyscale,
};

enum class VertexEffect
{
    None,
    IgnoreColor,
    Wave,       ///< Wobbles with "_WaveTime", in the space that "_World2Board" leads to.
    CameraRect, ///< Texture coordinates are the world position within the rectangle "_CameraRect".
};

/// One of the engine's fixed ways of drawing. They last for ever, so plain pointers to them are safe.
struct Shader
{
    std::string_view name;
    BlendMode blend = BlendMode::Alpha;
    Shading shading = Shading::Tint;
    VertexEffect vertexEffect = VertexEffect::None;
    int renderQueue = RenderQueue::Transparent;

    /// Throws for an unknown name.
    static const Shader& Find(std::string_view name);

    /// "Unlit/Transparent Colored".
    static const Shader& Default();
};

} // namespace fizzmere
