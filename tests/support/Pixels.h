#pragma once

#include "engine/render/Image.h"

#include <gmock/gmock.h>

#include <ostream>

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

} // namespace fizzmere
