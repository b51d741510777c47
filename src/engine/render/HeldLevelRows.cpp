// Halving rows into the next level, and sending the held level's rows on.
#include "engine/render/HeldLevelRows.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace fizzmere::graphics_device {

// Halves rows of pixels into a texture's next smaller level, either a whole level at once through
// Halved or band by band while Send passes the rows on. Send halves two rows straight from the
// band when it holds both; a row cut off from its partner goes to Pair, which holds it until the
// other comes. Both ways end in Halve, which counts the rows made, and TakeNextLevel gives the
// level out only at the full count.
void HalveRows(std::span<const Pixel> rows, int width, int rowCount, std::span<Pixel> into)
{
    const int halfWidth = std::max(1, width / 2);
    // The room in `into` decides about an odd last row: 5 rows could give 3, but a level 2 rows
    // high takes 2.
    const int halfRows = std::min((rowCount + 1) / 2, static_cast<int>(into.size()) / halfWidth);
    for (int row = 0; row < halfRows; ++row)
    {
        const Pixel* lower = &rows[static_cast<std::size_t>(2 * row) * width];
        const Pixel* upper = 2 * row + 1 < rowCount ? lower + width : lower;
        for (int x = 0; x < halfWidth; ++x)
        {
            // Matters for a width of 1, where the only column is averaged with itself.
            const int right = std::min(2 * x + 1, width - 1);
            const auto average = [&](std::uint8_t Pixel::* channel) {
                const int low = (lower[2 * x].*channel + lower[right].*channel + 1) / 2;
                const int high = (upper[2 * x].*channel + upper[right].*channel + 1) / 2;
                return static_cast<std::uint8_t>((low + high + 1) / 2);
            };
            into[static_cast<std::size_t>(row) * halfWidth + x] = {average(&Pixel::r), average(&Pixel::g),
                                                                   average(&Pixel::b), average(&Pixel::a)};
        }
    }
}

HeldLevelRows::HeldLevelRows(Vector2Int held, bool makesNextLevel, std::vector<Pixel>* kept)
    : width(held.x), height(held.y), halfWidth(std::max(1, held.x / 2)), halfHeight(std::max(1, held.y / 2)), kept(kept)
{
    if (makesNextLevel)
        nextLevel.emplace(static_cast<std::size_t>(halfWidth) * halfHeight);
    // Sized up front, since bands may come in any order and each is copied to its own place.
    if (kept)
        kept->resize(static_cast<std::size_t>(width) * height);
}

void HeldLevelRows::Send(int first, int count, const Pixel* pixels)
{
    if (kept)
        std::copy_n(pixels, static_cast<std::size_t>(count) * width,
                    kept->begin() + static_cast<std::ptrdiff_t>(first) * width);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, count, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!nextLevel)
        return;
    const auto rowOf = [&](int row) {
        return std::span(pixels + static_cast<std::size_t>(row - first) * width, width);
    };
    // Pair may drop the next level midway, which ends the loop. With 6 rows in bands of 3, rows 0
    // and 1 are halved at once, 2 waits for 3, and 4 and 5 go together.
    for (int row = first; row < first + count && nextLevel; ++row)
    {
        // An odd last row has no place in the next level, unless it is the only one.
        if (height == 1)
            Halve(rowOf(row), 1, 0);
        else if (row / 2 >= halfHeight)
            continue;
        else if (row % 2 == 0 && row + 1 < first + count)
        {
            Halve(std::span(rowOf(row).data(), 2 * static_cast<std::size_t>(width)), 2, row / 2);
            ++row;
        }
        else
            Pair(rowOf(row), row);
    }
}

std::optional<std::vector<Pixel>> HeldLevelRows::TakeNextLevel()
{
    if (madeRows != halfHeight)
        return std::nullopt;
    return std::move(nextLevel);
}

void HeldLevelRows::Pair(std::span<const Pixel> pixels, int row)
{
    // Only one row can wait. `row ^ 1` is the partner, 4 for 5 and 5 for 4; a row of another pair
    // gives up the next level.
    if (waitingRow >= 0 && waitingRow != (row ^ 1))
    {
        nextLevel.reset();
        return;
    }
    waiting.resize(2 * static_cast<std::size_t>(width));
    std::ranges::copy(pixels, waiting.begin() + (row % 2 == 0 ? 0 : width));
    if (waitingRow < 0)
        waitingRow = row;
    else
    {
        Halve(waiting, 2, row / 2);
        waitingRow = -1;
    }
}

void HeldLevelRows::Halve(std::span<const Pixel> rows, int rowCount, int into)
{
    HalveRows(rows, width, rowCount,
              std::span(*nextLevel).subspan(static_cast<std::size_t>(into) * halfWidth, halfWidth));
    // Counts calls, not distinct rows, so each held row must be sent just once.
    ++madeRows;
}

Vector2Int HalfOf(Vector2Int size)
{
    return {std::max(1, size.x / 2), std::max(1, size.y / 2)};
}

std::vector<Pixel> Halved(std::span<const Pixel> pixels, Vector2Int size)
{
    const Vector2Int half = HalfOf(size);
    std::vector<Pixel> halved(static_cast<std::size_t>(half.x) * half.y);
    HalveRows(pixels, size.x, size.y, halved);
    return halved;
}

} // namespace fizzmere::graphics_device
