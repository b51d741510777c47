#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Pictures in main memory, as they are decoded and before they go to the card.

namespace fizzmere {

/// Eight bits a channel, in the order in which files and the graphics card store them.
struct Pixel
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    /// Channels outside 0..1 are clamped; not-a-number becomes 0. Inline, since the draw list makes one for each
    /// colour that its vertices change to.
    static Pixel From(const Color& color)
    {
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }

    bool operator==(const Pixel&) const = default;

private:
    static std::uint8_t ToByte(float channel)
    {
        // Without branches, so that the compiler makes the four channels at once: 0 (and not-a-number) gives 0.5 and 1
        // gives 255.5, which both round down as the channels between do.
        const float clamped = channel > 0 ? (channel < 1 ? channel : 1.f) : 0.f;
        return static_cast<std::uint8_t>(static_cast<int>(clamped * 255 + 0.5f));
    }
};

/// Pixels in main memory with straight alpha. Row 0 is the bottom one, as with texture and screen coordinates.
class Image
{
public:
    /// The longest side that an image may have.
    static constexpr int MaxSize = 8192;

    Image() = default;
    Image(int width, int height, Pixel fill = {});
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    /// Reads PNG, JPEG or a baked picture (BakedPicture.h). Anything else, and anything damaged or too large, gives
    /// none.
    static std::optional<Image> Decode(std::span<const std::byte> bytes);

    /// Rows `firstRow` and up, bottom row first, `width` pixels each.
    using BandReceiver = std::function<void(int firstRow, std::span<const Pixel> rows)>;

    /// Reads a PNG that is not interlaced a band of `bandRows` rows at a time, from the top band down, so that its
    /// pixels are never all held at once; a baked picture comes so too, in its own blocks of an even number of rows
    /// (but perhaps the bottom one), about as large as the device's bands. False for anything else, and for a damaged
    /// file, perhaps after some bands. After each band, `hasRead` hears how many of the bytes lie behind.
    static bool DecodeInBands(std::span<const std::byte> bytes, int bandRows, const BandReceiver& take,
                              const std::function<void(std::size_t)>& hasRead = nullptr);

    /// The width and height that a PNG, JPEG or baked picture's header declares, within MaxSize; none for anything
    /// else. It reads only the header (and a baked picture's block table), so the rest may still be damaged.
    static std::optional<Vector2Int> DeclaredSize(std::span<const std::byte> bytes);
    void SavePng(const std::filesystem::path& path) const;

    int Width() const { return width; }
    int Height() const { return height; }

    Pixel& At(int x, int y);
    const Pixel& At(int x, int y) const;
    std::span<Pixel> Pixels() { return pixels; }
    std::span<const Pixel> Pixels() const { return pixels; }

private:
    std::size_t IndexOf(int x, int y) const;

    int width = 0;
    int height = 0;

    /// The pixels are in `ownPixels`, or in a decoder's buffer that was taken over as it came, so that a decoded
    /// picture is not copied.
    std::vector<Pixel> ownPixels;
    std::unique_ptr<void, void (*)(void*)> decoderBuffer{nullptr, nullptr};
    std::span<Pixel> pixels;
};

} // namespace fizzmere
