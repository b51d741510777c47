#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers and booleans to and from text, the same under every locale.
namespace fizzmere {

/// The shortest text that reads back as the same number: "3", "0.1", "1E+21", "NaN", "-Infinity".
std::string ShortestText(double value);
std::string ShortestText(float value);

/// "True" or "False".
std::string BoolText(bool value);

/// Applies a standard format ("D2", "F1", "N0", "X2", "P0", "G") or a picture ("00", "0.##", "#,##0").
/// An empty or unknown format gives the shortest text. Halves round to even.
std::string FormatInteger(std::int64_t value, std::string_view format);
std::string FormatDecimal(double value, std::string_view format);

enum class NumberStyle
{
    /// White space around and a leading sign; for float and double also a fraction and an exponent.
    Plain,
    /// Also thousands separators, a trailing sign, parentheses for a negative number and a currency sign; an integer
    /// may have an exponent and a fraction of zeros.
    Lenient,
};

/// T is int32_t, uint32_t, int64_t, float or double. Gives nothing for other text and for a number out of range.
template <class T>
std::optional<T> TryParse(std::string_view text, NumberStyle style = NumberStyle::Plain);

/// Like TryParse, but throws a format error.
template <class T>
T ParseNumber(std::string_view text, NumberStyle style = NumberStyle::Plain);

/// Hexadecimal digits of either case and nothing else.
std::optional<std::uint32_t> TryParseHex(std::string_view digits);

/// "True" or "False" in any letter case, with white space around.
std::optional<bool> TryParseBool(std::string_view text);

} // namespace fizzmere
