/*
 * Converts colors to and from hex text, with the packed form 0xRRGGBBAA as the step between.
 */
#include "core/math/Color.h"

#include "core/math/Scalar.h"
#include "core/text/Numbers.h"

#include <fmt/format.h>

namespace fizzmere {

std::optional<Color> Color::TryParseHex(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    // Qualified, because the member of the same name would hide the free function.
    const auto bits = fizzmere::TryParseHex(text);
    if (!bits || (text.size() != 6 && text.size() != 8))
        return std::nullopt;
    // Six digits get an opaque alpha: FF8000 becomes 0xFF8000FF.
    return FromRgba(text.size() == 6 ? *bits << 8 | 0xFF : *bits);
}

std::uint32_t Color::ToRgba() const
{
    std::uint32_t rgba = 0;
    // Red goes in first and is shifted up to the top byte.
    for (const float channel : {r, g, b, a})
        rgba = rgba << 8 | RoundToInt<std::uint8_t>(channel * 255);
    return rgba;
}

std::string Color::ToHex() const
{
    return fmt::format("{:08X}", ToRgba());
}

std::string Color::ToString() const
{
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a);
}

} // namespace fizzmere
