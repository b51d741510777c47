#include "Atlas.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace fizzmere::bake {
namespace {

/// Sprites keep this far apart and start on multiples of it, so they stay clean two mipmap levels down.
constexpr int Margin = 4;

/// The widths that a sheet may have are multiples of this.
constexpr int WidthStep = 16 * Margin;

int CellsFor(int pixels)
{
    return (pixels + Margin - 1) / Margin + 2;
}

} // namespace

Atlas::Atlas(std::vector<Drawing> drawings)
{
    std::set<Path> names;
    for (Drawing& drawing : drawings)
    {
        if (!names.insert(drawing.File().stem()).second)
            throw std::runtime_error(fmt::format("two sprites are named \"{}\"", drawing.File().stem().string()));
        sprites.push_back({std::move(drawing)});
    }
    std::ranges::stable_sort(sprites, std::greater(), [](const Sprite& sprite) { return sprite.drawing.Height(); });

    // The driver takes sheets of any size, and every pixel of one costs memory there, so the sheet is the packing of
    // least area among widths in steps of a few cells.
    int widest = 0;
    for (const Sprite& sprite : sprites)
        widest = std::max(widest, sprite.drawing.Width());
    std::int64_t leastArea = std::numeric_limits<std::int64_t>::max();
    for (int candidate = (CellsFor(widest) * Margin + WidthStep - 1) / WidthStep * WidthStep;
         candidate <= Drawing::MaxSize; candidate += WidthStep)
    {
        const int packed = std::max(Pack(candidate), Margin);
        if (packed <= Drawing::MaxSize && std::int64_t(candidate) * packed < leastArea)
            std::tie(width, height, leastArea) = std::tuple(candidate, packed, std::int64_t(candidate) * packed);
    }
    if (leastArea == std::numeric_limits<std::int64_t>::max())
        throw std::runtime_error(fmt::format("the sprites do not fit in {0} x {0} pixels", Drawing::MaxSize));
    Pack(width);
}

int Atlas::Pack(int sheetWidth)
{
    // How far down each column of cells is filled.
    std::vector<int> skyline(sheetWidth / Margin);
    for (Sprite& sprite : sprites)
    {
        const int columns = CellsFor(sprite.drawing.Width());

        int bestColumn = 0;
        int bestRow = std::numeric_limits<int>::max();
        for (int column = 0; column + columns <= std::ssize(skyline); ++column)
        {
            if (column > 0 && skyline[column] == skyline[column - 1])
                continue;
            const int row = *std::max_element(skyline.begin() + column, skyline.begin() + column + columns);
            if (row < bestRow)
                std::tie(bestColumn, bestRow) = std::pair(column, row);
        }
        std::fill_n(skyline.begin() + bestColumn, columns, bestRow + CellsFor(sprite.drawing.Height()));
        sprite.left = (bestColumn + 1) * Margin;
        sprite.top = (bestRow + 1) * Margin;
    }
    return std::ranges::max(skyline) * Margin;
}

Image Atlas::Compose(const std::function<Image(const Drawing&)>& render) const
{
    Image sheet(width, height);
    for (const Sprite& sprite : sprites)
        sheet.Paste(render(sprite.drawing), sprite.left, sprite.top, Margin);
    return sheet;
}

std::string Atlas::Describe(std::string_view texturePath) const
{
    std::vector<std::string> records;
    for (const auto& [drawing, left, top] : sprites)
    {
        const Borders& borders = drawing.GetBorders();
        records.push_back(
            fmt::format(R"(  {{"name": "{}", "outer": [{}, {}, {}, {}], "inner": [{}, {}, {}, {}], "pixelSize": {}}})",
                        drawing.File().stem().string(), left, top, drawing.Width(), drawing.Height(),
                        left + borders.left, top + borders.top, drawing.Width() - borders.left - borders.right,
                        drawing.Height() - borders.top - borders.bottom, 1 / drawing.Scale()));
    }
    std::ranges::sort(records);
    return fmt::format("{{\"class\": \"SpriteSheet\", \"texture\": \"{}\", \"sprites\": [\n{}\n]}}\n", texturePath,
                       fmt::join(records, ",\n"));
}

} // namespace fizzmere::bake
