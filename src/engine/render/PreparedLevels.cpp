// Making a picture's levels ahead, and giving back the pixels that the card has taken.
#include "engine/render/PreparedLevels.h"

#include "engine/render/HeldLevelRows.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/RowsAtHeldSize.h"
#include "engine/render/Texture.h"

#include <limits>

namespace fizzmere::graphics_device {
namespace {

/// A block of pixels this large has a mapping of its own, and giving it back unmaps it, which takes the thread a
/// fraction of a millisecond: as long as the first frame's uploads of their textures, and more at a busy moment.
constexpr std::size_t LeastBytesUnmappedApart = 256 << 10;

} // namespace

void LetGoOfPixels(std::vector<Pixel>&& pixels)
{
    if (pixels.capacity() * sizeof(Pixel) < LeastBytesUnmappedApart)
    {
        pixels = {};
        return;
    }
    PictureWorkers::Shared().Run<void>(std::numeric_limits<std::size_t>::max(),
                                       [gone = std::move(pixels)]() mutable { std::vector<Pixel>().swap(gone); });
}

void LetGoOfLevels(PreparedLevels&& levels)
{
    LetGoOfPixels(std::move(levels.heldLevel));
    if (levels.nextLevel)
        LetGoOfPixels(std::move(*levels.nextLevel));
}

std::size_t LevelBytes(Vector2Int held, bool hasMipLevels)
{
    const std::size_t level = static_cast<std::size_t>(held.x) * held.y * sizeof(Pixel);
    return hasMipLevels ? level + level / 4 : level;
}

PreparedLevels PrepareLevels(const Texture& source, Vector2Int held, bool hasMipLevels)
{
    PreparedLevels prepared{.held = held, .hasMipLevels = hasMipLevels};
    const bool isLevelBelowBaked = hasMipLevels && IsLevelBelowBaked(source, held);
    HeldLevelRows kept(held, hasMipLevels && !isLevelBelowBaked, &prepared.heldLevel);
    RowsAtHeldSize send(Vector2Int(source.Size()), held, kept);
    prepared.isDecoded = send.SendFromFile(source);
    if (prepared.isDecoded && hasMipLevels)
        prepared.nextLevel = isLevelBelowBaked ? BakedLevelBelow(source, held) : kept.TakeNextLevel();
    return prepared;
}

} // namespace fizzmere::graphics_device
