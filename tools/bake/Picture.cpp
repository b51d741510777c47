#include "Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace fizzmere::bake {
namespace {

constexpr std::uint32_t Signature = 0x5850'5A46; // "FZPX"
/// A picture alone, and each smaller level after one.
constexpr std::uint16_t Version = 1;
/// Half size and a quarter.
constexpr std::size_t BakedLevels = 2;

/// About a quarter of a megabyte a block: small enough that the game unpacks it within the processor's cache.
constexpr std::size_t BlockPixels = 1 << 16;

constexpr std::size_t MinCopy = 4;
/// Copies shorter than this are written as literals: the file grows by a tenth, and the game unpacks it a third
/// faster, since most steps are then long.
constexpr std::size_t ShortestCopy = 8;
constexpr std::size_t MaxDistance = 0xFFFF;
constexpr int HashBits = 16;

void AppendLittle(std::string& to, std::uint32_t value, int length)
{
    for (int i = 0; i < length; ++i)
        to.push_back(char(value >> (8 * i) & 0xFF));
}

void AppendLength(std::string& to, std::size_t length)
{
    for (; length >= 255; length -= 255)
        to.push_back(char(255));
    to.push_back(char(length));
}

std::uint32_t Hash(const char* at)
{
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return word * 2654435761u >> (32 - HashBits);
}

std::size_t CommonLength(std::string_view bytes, std::size_t from, std::size_t at)
{
    std::size_t length = 0;
    while (at + length < bytes.size() && bytes[from + length] == bytes[at + length])
        ++length;
    return length;
}

} // namespace

std::string Pack(std::string_view bytes, std::size_t rowBytes)
{
    std::string packed;
    std::vector<std::int64_t> latest(std::size_t(1) << HashBits, -1);
    std::size_t literalsFrom = 0;
    auto step = [&](std::size_t literalsTo, std::size_t distance, std::size_t length) {
        const std::size_t literals = literalsTo - literalsFrom;
        const std::size_t copyCode = length == 0 ? 0 : length - MinCopy;
        packed.push_back(char(std::min<std::size_t>(literals, 15) << 4 | std::min<std::size_t>(copyCode, 15)));
        if (literals >= 15)
            AppendLength(packed, literals - 15);
        packed.append(bytes.substr(literalsFrom, literals));
        if (length == 0)
            return;
        AppendLittle(packed, std::uint32_t(distance), 2);
        if (copyCode >= 15)
            AppendLength(packed, copyCode - 15);
    };

    for (std::size_t at = 0; at + MinCopy <= bytes.size();)
    {
        // The pixel before, the row above, and the last place with the same four bytes.
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        const std::uint32_t hash = Hash(bytes.data() + at);
        for (const std::int64_t from : {std::int64_t(at) - 4, std::int64_t(at) - std::int64_t(rowBytes), latest[hash]})
        {
            if (from < 0 || at - std::size_t(from) > MaxDistance || std::size_t(from) >= at)
                continue;
            const std::size_t length = CommonLength(bytes, std::size_t(from), at);
            if (length > bestLength)
            {
                bestLength = length;
                bestDistance = at - std::size_t(from);
            }
        }
        latest[hash] = std::int64_t(at);
        if (bestLength < ShortestCopy)
        {
            ++at;
            continue;
        }
        step(at, bestDistance, bestLength);
        for (std::size_t inside = at + 1; inside < at + bestLength && inside + 4 <= bytes.size(); ++inside)
            latest[Hash(bytes.data() + inside)] = std::int64_t(inside);
        at += bestLength;
        literalsFrom = at;
    }
    step(bytes.size(), 0, 0);
    return packed;
}

namespace {

constexpr std::uint16_t WithLevels = 2;

/// The game's graphics card holds colours multiplied by alpha, rounded to the nearest.
Pixel Premultiplied(Pixel pixel)
{
    if (pixel.a == 255)
        return pixel;
    const auto scale = [alpha = int(pixel.a)](int channel) { return std::uint8_t((channel * alpha + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

/// The next smaller level of one with even sides, as the game makes it: each pixel the average of a two by two block,
/// the pairs across first and then the two rows, rounding at each step.
Image Halved(const Image& level)
{
    Image half(level.width / 2, level.height / 2);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
        {
            const Pixel* upper = &level.At(2 * x, 2 * y);
            const Pixel* lower = &level.At(2 * x, 2 * y + 1);
            const auto average = [&](std::uint8_t Pixel::* channel) {
                const int up = (upper[0].*channel + upper[1].*channel + 1) / 2;
                const int down = (lower[0].*channel + lower[1].*channel + 1) / 2;
                return std::uint8_t((up + down + 1) / 2);
            };
            half.At(x, y) = {average(&Pixel::r), average(&Pixel::g), average(&Pixel::b), average(&Pixel::a)};
        }
    return half;
}

/// The header, the block sizes and the blocks of one level; `levels` counts the smaller levels that follow it.
std::string Level(const Image& image, std::uint16_t version, std::uint32_t levels)
{
    const std::size_t rowBytes = std::size_t(image.width) * sizeof(Pixel);
    const int rowsPerBlock = int(std::clamp<std::size_t>(BlockPixels / std::size_t(image.width) / 2 * 2, 2, 0xFFFE));
    const auto* pixels = reinterpret_cast<const char*>(image.pixels.data());

    std::vector<std::string> blocks;
    std::string rows;
    for (int top = 0; top < image.height; top += rowsPerBlock)
    {
        rows.clear();
        for (int row = std::min(top + rowsPerBlock, image.height) - 1; row >= top; --row)
            rows.append(pixels + std::size_t(row) * rowBytes, rowBytes);
        blocks.push_back(Pack(rows, rowBytes));
    }

    std::string file;
    AppendLittle(file, Signature, 4);
    AppendLittle(file, version, 2);
    AppendLittle(file, std::uint32_t(rowsPerBlock), 2);
    AppendLittle(file, std::uint32_t(image.width), 4);
    AppendLittle(file, std::uint32_t(image.height), 4);
    if (version == WithLevels)
        AppendLittle(file, levels, 4);
    for (const std::string& block : blocks)
        AppendLittle(file, std::uint32_t(block.size()), 4);
    for (const std::string& block : blocks)
        file += block;
    return file;
}

} // namespace

// The blocks go from the top of the picture down, and each holds its rows from the bottom up, as the game's images do.
// The game holds a picture with even sides at half size wherever it is drawn at half size or less, and a quarter of it
// as its next level: both come ready, so that the game need not make them as it loads the picture.
std::string ToPicture(const Image& image)
{
    std::vector<Image> levels;
    for (const Image* above = &image; levels.size() < BakedLevels && above->width % 2 == 0 && above->height % 2 == 0;
         above = &levels.back())
    {
        Image premultiplied = *above;
        if (levels.empty())
            for (Pixel& pixel : premultiplied.pixels)
                pixel = Premultiplied(pixel);
        levels.push_back(Halved(premultiplied));
    }
    if (levels.empty())
        return Level(image, Version, 0);
    std::string file = Level(image, WithLevels, std::uint32_t(levels.size()));
    for (const Image& level : levels)
        file += Level(level, Version, 0);
    return file;
}

} // namespace fizzmere::bake
