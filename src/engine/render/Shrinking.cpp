// How far one triangle shrinks its texture.
#include "engine/render/Shrinking.h"

#include <cmath>

namespace fizzmere::graphics_device {

std::optional<float> SquaredTexelsPerPixel(const DrawList::Vertex& a, const DrawList::Vertex& b,
                                           const DrawList::Vertex& c, std::uint8_t stretches, Vector2 halfViewport,
                                           Vector2 textureSize)
{
    if (stretches == (StretchesU | StretchesV))
        return std::nullopt;
    // Positions span -1 to 1 across the viewport, so half its size turns their differences into
    // pixels.
    const Vector2 across = (b.position - a.position) * halfViewport;
    const Vector2 along = (c.position - a.position) * halfViewport;
    const float determinant = across.x * along.y - across.y * along.x;
    // The determinant is twice the triangle's signed area in pixels; the divisions below need it
    // away from zero.
    if (std::abs(determinant) < 1e-6f)
        return std::nullopt;
    const Vector2 counted((stretches & StretchesU) ? 0 : 1, (stretches & StretchesV) ? 0 : 1);
    const Vector2 texelsAcross = (b.uv - a.uv) * textureSize * counted;
    const Vector2 texelsAlong = (c.uv - a.uv) * textureSize * counted;
    // Inverts the two edges to get texels per single pixel. Edges (10, 0) and (0, 10) that each
    // cross 20 texels along their own axis give determinant 100 and steps (2, 0) and (0, 2), hence
    // 4.
    const Vector2 perPixelRight = (texelsAcross * along.y - texelsAlong * across.y) / determinant;
    const Vector2 perPixelUp = (texelsAlong * across.x - texelsAcross * along.x) / determinant;
    return std::max(glm::dot(perPixelRight, perPixelRight), glm::dot(perPixelUp, perPixelUp));
}

} // namespace fizzmere::graphics_device
