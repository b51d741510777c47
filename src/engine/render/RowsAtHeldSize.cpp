// Sending a picture's rows at the held size: as they are, halved or shrunk, from memory or from the file.
#include "engine/render/RowsAtHeldSize.h"

#include <algorithm>

namespace fizzmere::graphics_device {
namespace {

Pixel Premultiplied(Pixel pixel)
{
    const int alpha = pixel.a;
    if (alpha == 255)
        return pixel;
    const auto scale = [alpha](int channel) { return static_cast<std::uint8_t>((channel * alpha + 127) / 255); };
    return {scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
}

/// Sends the rows, whose pixels start at `rows.first`, to the bound texture a band at a time, multiplied by their
/// alpha, so that a large picture is never copied whole. Without pixels the rows are transparent.
void UploadRows(std::span<const Pixel> pixels, Texture::RowRange rows, int width, HeldLevelRows& to)
{
    const int bandRows = std::max(1, BandPixels / width);
    std::vector<Pixel> band;
    for (int first = rows.first; first < rows.last; first += bandRows)
    {
        const int count = std::min(bandRows, rows.last - first);
        band.assign(static_cast<std::size_t>(count) * width, Pixel());
        if (!pixels.empty())
            std::ranges::transform(pixels.subspan(static_cast<std::size_t>(first - rows.first) * width, band.size()),
                                   band.begin(), Premultiplied);
        to.Send(first, count, band.data());
    }
}

/// Sends the halved rows, multiplied by their alpha, to the bound texture a band at a time; the pixels start at
/// `rows.first`, which is even, and the width is even. The result equals the full size's next level.
void UploadHalvedRows(std::span<const Pixel> pixels, Texture::RowRange rows, int width, HeldLevelRows& to)
{
    const int halfWidth = width / 2;
    const Texture::RowRange halved{rows.first / 2, (rows.last + 1) / 2};
    const int bandRows = std::max(1, BandPixels / halfWidth);
    std::vector<Pixel> full;
    std::vector<Pixel> band;
    for (int first = halved.first; first < halved.last; first += bandRows)
    {
        const int count = std::min(bandRows, halved.last - first);
        band.assign(static_cast<std::size_t>(count) * halfWidth, Pixel());
        if (!pixels.empty())
        {
            const std::size_t firstPixel = static_cast<std::size_t>(2 * first - rows.first) * width;
            full.resize(std::min(static_cast<std::size_t>(2 * count) * width, pixels.size() - firstPixel));
            std::ranges::transform(pixels.subspan(firstPixel, full.size()), full.begin(), Premultiplied);
            HalveRows(full, width, static_cast<int>(full.size()) / width, band);
        }
        to.Send(first, count, band.data());
    }
}

/// Which of the levels baked into a shipped picture's file is the one held at `held`: 0 for the picture itself, 1 for
/// its half size; none when the file holds no level of that size.
std::optional<int> BakedLevelOf(const Texture& source, Vector2Int held)
{
    const Vector2Int size(source.Size());
    const int level = held == size ? 0 : held == HalfOf(size) && held * 2 == size ? 1 : -1;
    if (level < 0 || source.BakedLevels() < level)
        return std::nullopt;
    return level;
}

} // namespace

bool IsLevelBelowBaked(const Texture& source, Vector2Int held)
{
    const std::optional<int> level = BakedLevelOf(source, held);
    return level && source.BakedLevels() > *level;
}

std::optional<std::vector<Pixel>> BakedLevelBelow(const Texture& source, Vector2Int held)
{
    if (!IsLevelBelowBaked(source, held))
        return std::nullopt;
    const Vector2Int below = HalfOf(held);
    std::vector<Pixel> pixels(static_cast<std::size_t>(below.x) * below.y);
    const bool isRead =
        source.DecodeBakedLevelInBands(*BakedLevelOf(source, held) + 1, [&](int first, std::span<const Pixel> rows) {
            std::ranges::copy(rows, pixels.begin() + static_cast<std::ptrdiff_t>(first) * below.x);
        });
    if (!isRead)
        return std::nullopt;
    return pixels;
}

RowsAtHeldSize::RowsAtHeldSize(Vector2Int size, Vector2Int held, HeldLevelRows& sent)
    : size(size), held(held), sent(sent)
{
    if (IsShrunk(size, held))
        shrinking.emplace(size, held, sent);
}

void RowsAtHeldSize::operator()(std::span<const Pixel> pixels, Texture::RowRange rows)
{
    if (shrinking)
        shrinking->Add(pixels, rows);
    else if (held == size)
        UploadRows(pixels, rows, size.x, sent);
    else
        UploadHalvedRows(pixels, rows, size.x, sent);
}

bool RowsAtHeldSize::SendFromFile(const Texture& source)
{
    if (!shrinking && held != size && BakedLevelOf(source, held))
        return source.DecodeBakedLevelInBands(1, [&](int first, std::span<const Pixel> rows) {
            sent.Send(first, static_cast<int>(rows.size()) / held.x, rows.data());
        });
    const int bandRows = std::max(2, BandPixels / size.x / 2 * 2);
    return source.DecodeInBands(bandRows, [&](int first, std::span<const Pixel> band) {
        (*this)(band, {first, first + static_cast<int>(band.size()) / size.x});
    });
}

} // namespace fizzmere::graphics_device
