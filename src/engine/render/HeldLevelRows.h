// The rows of the level that the card holds of a texture, and the next level halved from them as they pass.
#pragma once

#include "core/math/Vector.h"
#include "engine/render/Image.h"

#include <optional>
#include <span>
#include <vector>

namespace fizzmere::graphics_device {

/// Each pixel of the next level averages a two by two block, pairs across first and then the two rows, rounding
/// at each step, as the driver averages them. An odd last row or column goes only where `into` has room for it, on
/// its own; a side of one pixel stays one pixel.
void HalveRows(std::span<const Pixel> rows, int width, int rowCount, std::span<Pixel> into);

/// Where the rows of a texture's held level go: to the bound texture and, when its smaller levels follow, halved into
/// the next level as they pass, so that the driver need not give them back. Rows come in bands, in any order of bands.
class HeldLevelRows
{
public:
    /// Given `kept`, the rows stay there, the whole held level, and no texture need be bound.
    HeldLevelRows(Vector2Int held, bool makesNextLevel, std::vector<Pixel>* kept = nullptr);

    void Send(int first, int count, const Pixel* pixels);

    /// The next level, once every row of the held one has come; nothing otherwise.
    std::optional<std::vector<Pixel>> TakeNextLevel();

private:
    /// A row whose partner came, or will come, in another band.
    void Pair(std::span<const Pixel> pixels, int row);

    void Halve(std::span<const Pixel> rows, int rowCount, int into);

    int width;
    int height;
    int halfWidth;
    int halfHeight;
    std::vector<Pixel>* kept;
    std::optional<std::vector<Pixel>> nextLevel;
    int madeRows = 0;

    std::vector<Pixel> waiting;
    int waitingRow = -1;
};

constexpr int BandPixels = 1 << 16;

/// The size of the next smaller level: half, rounded down, and at least one texel.
Vector2Int HalfOf(Vector2Int size);

/// The next smaller level of a level of that size.
std::vector<Pixel> Halved(std::span<const Pixel> pixels, Vector2Int size);

} // namespace fizzmere::graphics_device
