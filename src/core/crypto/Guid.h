#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace fizzmere {

/// A 128-bit identifier; all zero by default.
class Guid
{
public:
    /// A random one. It takes nothing from the game's random source, so replays are not disturbed.
    static Guid NewGuid();

    /// 32 hexadecimal digits, with or without the hyphens.
    static std::optional<Guid> TryParse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }

    /// Lower-case digits in groups of 8-4-4-4-12.
    std::string ToString() const;

    /// The 32 digits alone.
    std::string ToDigits() const;

    auto operator<=>(const Guid&) const = default;

private:
    std::array<char, 16> bytes{};
};

} // namespace fizzmere
