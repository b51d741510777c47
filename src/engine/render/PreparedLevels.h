// The levels of a shipped picture that the picture workers make from its file ahead of the frame that sends them.
#pragma once

#include "core/math/Vector.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace fizzmere::graphics_device {

/// The levels of a shipped picture made from its file by one of the picture workers, for the frame that sends it to
/// the card with others: the frame waits for the slowest few instead of for them all in turn.
struct PreparedLevels
{
    Vector2Int held;
    bool hasMipLevels = false;
    std::vector<Pixel> heldLevel;
    std::optional<std::vector<Pixel>> nextLevel;
    bool isDecoded = false;
};

/// Gives back pixels that the card has taken: a large block from a picture worker, ahead of the pictures that they
/// make, so that the frame that sent them goes on meanwhile.
void LetGoOfPixels(std::vector<Pixel>&& pixels);

void LetGoOfLevels(PreparedLevels&& levels);

/// What the levels of a picture held at `held` take in memory.
std::size_t LevelBytes(Vector2Int held, bool hasMipLevels);

PreparedLevels PrepareLevels(const Texture& source, Vector2Int held, bool hasMipLevels);

} // namespace fizzmere::graphics_device
