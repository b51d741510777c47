#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere::bake {

/// Colours are not multiplied by alpha.
struct Pixel
{
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

/// Rows run from the top down.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height) {}

    Pixel& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

    /// Gives clear pixels the colour of their visible neighbours, or filtering would darken every outline.
    void BleedColours();

    /// Copies `source` to (left, top) and repeats its edge pixels `margin` times around it.
    void Paste(const Image& source, int left, int top, int margin);

    std::string ToPng() const;
    static Image FromPng(std::string_view bytes);
};

} // namespace fizzmere::bake
