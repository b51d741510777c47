// Finding the calls that a later call paints over.
#include "engine/render/ShownCalls.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fizzmere::graphics_device {
namespace {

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

} // namespace

std::optional<std::size_t> CallOverTheViewport(const DrawList& list, const DrawList::Pass& pass)
{
    const std::span<const DrawList::Call> calls = list.CallsOf(pass);
    for (std::size_t index = calls.size(); index-- > 0;)
        if (PaintsOverTheViewport(list, calls[index]))
            return index;
    return std::nullopt;
}

std::span<const DrawList::Call> ShownCallsOf(const DrawList& list, const DrawList::Pass& pass)
{
    return list.CallsOf(pass).subspan(CallOverTheViewport(list, pass).value_or(0));
}

bool IsPassDrawn(const DrawList& list, std::size_t index, bool drawsTargets, bool drawsScreen)
{
    return list.Passes()[index].target ? drawsTargets : drawsScreen && index >= list.FirstSeenPass();
}

} // namespace fizzmere::graphics_device
