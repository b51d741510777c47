// The sampler states by which a driver tells draws apart, and the kinds of draw that draw a frame's calls.
#pragma once

#include "core/math/Vector.h"
#include "engine/render/GraphicsDevice.h"

#include <span>
#include <vector>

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
