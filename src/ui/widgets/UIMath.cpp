/*
 * Compares sizes and colours with a tolerance, converts colours and hex digits, and maps
 * rectangles between pixels and texture coordinates, turning the vertical axis over in both
 * directions.
 */
#include "ui/widgets/UIMath.h"

#include "core/math/Scalar.h"

#include <fmt/format.h>

namespace fizzmere::ui::UIMath {
namespace {

bool IsNegligible(const Vector4& difference)
{
    // A single difference of 0.000005 squares to 2.5e-11 and is ignored; one of 0.00002 gives
    // 4e-10 and counts.
    return glm::dot(difference, difference) < 1e-10f;
}

} // namespace

bool IsSame(Vector2 a, Vector2 b)
{
    return IsNegligible({a - b, 0, 0});
}

bool IsSame(const Color& a, const Color& b)
{
    return IsNegligible({a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a});
}

int HexToDecimal(char16_t digit)
{
    if (digit >= u'0' && digit <= u'9')
        return digit - u'0';
    if (digit >= u'A' && digit <= u'F')
        return digit - u'A' + 10;
    if (digit >= u'a' && digit <= u'f')
        return digit - u'a' + 10;
    return 15;
}

std::string DecimalToHex(std::int32_t number)
{
    // The mask also drops the sign bits, so -1 gives FFFFFF and 255 gives 0000FF.
    return fmt::format("{:06X}", number & 0xFFFFFF);
}

std::int32_t ColorToInt(const Color& color)
{
    return static_cast<std::int32_t>(color.ToRgba());
}

Rect ConvertToTexCoords(const Rect& pixels, int width, int height)
{
    if (width == 0 || height == 0)
        return pixels;
    const Vector2 size(width, height);
    // In a texture 200 high, pixel rows 0 to 50 become 0.75 to 1.
    return Rect::FromMinMax({pixels.XMin() / size.x, 1 - pixels.YMax() / size.y},
                            {pixels.XMax() / size.x, 1 - pixels.YMin() / size.y});
}

Rect ConvertToPixels(const Rect& texCoords, int width, int height, bool round)
{
    const auto toPixel = [&](float u, float v) {
        const Vector2 pixel = Vector2(u, 1 - v) * Vector2(width, height);
        return round ? Vector2(RoundHalfToEven(pixel.x), RoundHalfToEven(pixel.y)) : pixel;
    };
    // The upper edge in texture coordinates is the smaller one in pixels, so YMax goes into the
    // minimum corner.
    return Rect::FromMinMax(toPixel(texCoords.XMin(), texCoords.YMax()), toPixel(texCoords.XMax(), texCoords.YMin()));
}

} // namespace fizzmere::ui::UIMath
