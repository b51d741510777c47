// The sampler states by which a driver tells draws apart, and the kinds of draw that draw a frame's calls.
#pragma once

#include "core/math/Vector.h"
#include "engine/render/DrawList.h"

#include <array>
#include <compare>
#include <span>
#include <vector>

namespace fizzmere {

/// A kind of draw as a driver tells them apart when it compiles, at the first draw of each, what draws them: the
/// program, the blend, whether it paints the screen or a texture, and the sampler state of each of its textures, in
/// the order in which they are bound. Plain data, so that one thread may find a frame's kinds while another draws.
struct DrawKind
{
    Shading shading = Shading::Tint;
    BlendMode blend = BlendMode::Alpha;
    bool isOnScreen = true;
    int textureCount = 0;
    std::array<int, DrawList::MaxTexturesInACall> samplerStates{};

    auto operator<=>(const DrawKind&) const = default;
};

} // namespace fizzmere

namespace fizzmere::graphics_device {

/// The parts of a texture's sampler state by which a software driver tells compiled shaders apart, as bits of one
/// number, for ordering.
enum SamplerBits : int
{
    PowerOfTwoHeight = 1,
    PowerOfTwoWidth = 2,
    WithMipLevels = 4,
    Repeating = 8,
};

int SamplerStateOf(bool repeats, bool hasMipLevels, Vector2Int held);

/// The kind that draws a call of the kind given, as the driver has built those before. A call of a few textures is
/// drawn by one that samples more, the same sampler states among others, where one has been built: the driver then
/// compiles nothing for it, and the units that none of its textures take sample a stand-in that no vertex picks, so
/// that it draws the same. Of several, the one of the fewest textures, built first. A call of one texture samples it
/// alone, as a backdrop drawn apart does.
DrawKind KindToDraw(const DrawKind& kind, std::span<const DrawKind> built);

/// Adds a kind that has been drawn to those built, in the order of their first draws.
void NoteBuilt(const DrawKind& kind, std::vector<DrawKind>& built);

} // namespace fizzmere::graphics_device
