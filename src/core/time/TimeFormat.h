#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {

/// One piece of a date or time format: a run of one field letter, such as "yyyy", or literal text.
struct TimeFormatToken
{
    /// Zero for literal text.
    char letter = 0;
    std::string_view text;

    std::size_t Width() const { return text.size(); }

    /// The value with leading zeros up to the run's width.
    std::string Number(int value) const;

    /// As many leading digits of a second's ticks as the run is wide.
    std::string Fraction(std::int64_t ticks) const;
};

/// Characters other than the field letters, quoted text and a character after a backslash are literal.
std::vector<TimeFormatToken> ReadTimeFormat(std::string_view format, std::string_view fieldLetters);

} // namespace fizzmere
