// Picking the kind of draw that draws a call among those built.
#include "engine/render/DrawKinds.h"

#include <algorithm>
#include <bit>

namespace fizzmere::graphics_device {

int SamplerStateOf(bool repeats, bool hasMipLevels, Vector2Int held)
{
    // std::has_single_bit takes only unsigned types; a side of 0 has no bit set, so it counts as
    // no power of two.
    const auto isPowerOfTwo = [](int side) { return std::has_single_bit(static_cast<unsigned>(side)); };
    // A repeating texture held at 256 by 100 without smaller levels gives 8 | 2 = 10.
    return (repeats ? Repeating : 0) | (hasMipLevels ? WithMipLevels : 0) |
           (isPowerOfTwo(held.x) ? PowerOfTwoWidth : 0) | (isPowerOfTwo(held.y) ? PowerOfTwoHeight : 0);
}

DrawKind KindToDraw(const DrawKind& kind, std::span<const DrawKind> built)
{
    if (kind.textureCount < 2)
        return kind;
    const auto states = [](const DrawKind& of) { return std::span(of.samplerStates).first(of.textureCount); };
    const DrawKind* wider = nullptr;
    // std::ranges::includes needs both lists of states in ascending order, and it counts
    // duplicates: {3, 3, 11} takes a call of {3, 11}, but not one of {3, 11, 11}.
    for (const DrawKind& candidate : built)
        if (candidate.shading == kind.shading && candidate.blend == kind.blend &&
            candidate.isOnScreen == kind.isOnScreen && candidate.textureCount > kind.textureCount &&
            (!wider || candidate.textureCount < wider->textureCount) &&
            std::ranges::includes(states(candidate), states(kind)))
            wider = &candidate;
    return wider ? *wider : kind;
}

void NoteBuilt(const DrawKind& kind, std::vector<DrawKind>& built)
{
    // Equality covers the whole samplerStates array, so entries past textureCount must match too,
    // or one kind is listed twice.
    if (std::ranges::find(built, kind) == built.end())
        built.push_back(kind);
}

} // namespace fizzmere::graphics_device
