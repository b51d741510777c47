#pragma once

#include "engine/render/Image.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace fizzmere {

inline void PrintTo(const Pixel& pixel, std::ostream* out)
{
    *out << "(" << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ", " << +pixel.a << ")";
}

/// Matches a Pixel, allowing for the rounding of a graphics driver.
MATCHER_P3(IsRgb, r, g, b, "")
{
    constexpr int tolerance = 3;
    return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance && std::abs(arg.b - b) <= tolerance;
}

/// The picture as the bytes of a PNG file, as the game ships it.
inline std::string ToPng(const Image& image)
{
    const auto path = std::filesystem::temp_directory_path() / fmt::format("fizzmere-{}.png", getpid());
    image.SavePng(path);
    std::ifstream file(path, std::ios::binary);
    std::filesystem::remove(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

} // namespace fizzmere
