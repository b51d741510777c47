// How far the draws of a frame shrink each texture, as their triangles step over its texels.
#pragma once

#include "core/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace fizzmere::graphics_device {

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

/// The longer of the two steps through the texture, in texels, that one pixel to the right and one pixel up make on
/// the triangle; squared. Steps along the axes that the triangle stretches on purpose (its Stretch bits) do not count.
/// None for a triangle that covers no pixel, or that stretches both axes.
std::optional<float> SquaredTexelsPerPixel(const DrawList::Vertex& a, const DrawList::Vertex& b,
                                           const DrawList::Vertex& c, std::uint8_t stretches, Vector2 halfViewport,
                                           Vector2 textureSize);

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

} // namespace fizzmere::graphics_device
