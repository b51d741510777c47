// Finishing a software driver's batches, and the runs of a call that it draws apart.
#include "engine/render/SoftwareDriver.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace fizzmere::graphics_device {
namespace {

/// A software driver samples every texture of a call for each pixel that it draws, and picks the vertex's own after.
/// There a run of a call's triangles that sample one texture and cover at least this part of the viewport, as a
/// backdrop does, is drawn apart, in its place in the call's order, so that each of its pixels takes one sample.
/// Smaller runs are drawn together as before: in a level, drawing apart every run of a few thousand pixels made the
/// driver hold a few megabytes more at the peak.
constexpr float LeastPartDrawnApart = 0.25f;

} // namespace

void FinishBatch()
{
    if (isRasterizedInSoftware)
        glFinish();
}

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

void BindFramebuffer(GLuint framebuffer)
{
    FinishBatch();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace fizzmere::graphics_device
