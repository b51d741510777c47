#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"

#include <cstdint>
#include <string>

// Small numeric helpers of the UI: colours as text and hex, texture coordinates and the tolerance of changes.

namespace fizzmere::ui::UIMath {

// The UI ignores changes this small: the squares of the differences add up to less than 1e-10.
bool IsSame(Vector2 a, Vector2 b);
bool IsSame(const Color& a, const Color& b);

/// 15 for anything but a hexadecimal digit.
int HexToDecimal(char16_t digit);

/// The low 24 bits as six upper-case digits.
std::string DecimalToHex(std::int32_t number);

/// As 0xRRGGBBAA.
std::int32_t ColorToInt(const Color& color);

/// From pixels measured from the texture's top left to coordinates from its bottom left. Unchanged when the texture
/// has no size.
Rect ConvertToTexCoords(const Rect& pixels, int width, int height);
Rect ConvertToPixels(const Rect& texCoords, int width, int height, bool round);

} // namespace fizzmere::ui::UIMath
