/*
 * Holds a color as four floats, with conversions from bytes and packed values and arithmetic
 * channel by channel. The arithmetic does not clamp, so results may leave the range from 0 to 1
 * until ToRgba packs them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fizzmere {

/// Channels from 0 to 1, not premultiplied. `Color{}` is transparent black; `Color{r, g, b}` is opaque.
struct Color
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color Clear() { return {}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
    {
        // Divides by 255, not 256, so that a full byte gives exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// From 0xRRGGBBAA.
    static constexpr Color FromRgba(std::uint32_t rgba)
    {
        // 0xFF800040 splits into 255, 128, 0 and 64, which gives an alpha of about 0.251.
        return FromBytes(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
    }

    /// "RRGGBB" or "RRGGBBAA", with or without a leading "#".
    static std::optional<Color> TryParseHex(std::string_view text);

    /// As 0xRRGGBBAA, each channel clamped and rounded.
    std::uint32_t ToRgba() const;

    /// "RRGGBBAA" in upper case.
    std::string ToHex() const;
    std::string ToString() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Alpha is added too: the sum of two opaque colors has an alpha of 2.
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    // Works as a tint: White leaves the other color unchanged, and an alpha below 1 also fades it.
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // Scales alpha along with the rest; WithAlpha can set it back.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color& operator*=(Color other) { return *this = *this * other; }
    // Compares the floats exactly, so Gray() differs from FromBytes(128, 128, 128), whose channels
    // are about 0.502.
    bool operator==(const Color&) const = default;
};

} // namespace fizzmere
