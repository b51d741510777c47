/*
 * Turns numbers into text and text into numbers. For output, a format string becomes a Layout, the
 * number is rounded to plain digits, and LayOut arranges them; a format without a layout gives the
 * plain number. For input, NumberScanner takes the text apart into a Decimal, from which ToInteger
 * rebuilds a whole number exactly, while floating-point values are left to std::from_chars. The
 * TryParse functions report bad input as an empty optional, and ParseNumber turns that into an
 * error.
 */
#include "core/text/Numbers.h"

#include "core/Error.h"
#include "core/text/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace fizzmere {
namespace {

template <class T>
std::string Shortest(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Comparing with zero also catches negative zero, which would otherwise show as "-0". Upper
    // case affects the exponent: 1e20 gives "1E+20".
    return value == 0 ? "0" : ToUpper(fmt::to_string(value));
}

// Succeeds only if the number uses up the whole text and fits T. Empty text, a leading plus or
// space, and a minus for an unsigned T all fail.
template <class T, class... Base>
std::optional<T> ReadWhole(std::string_view text, Base... base)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base...);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

/// How a format lays out the digits of a number.
struct Layout
{
    std::string_view prefix;
    std::string_view suffix;
    std::size_t leastWholeDigits = 1;
    std::size_t leastDecimals = 0;
    // Read before LayOut, by FormatDecimal, which rounds to this many decimals; LayOut then drops
    // zeros down to leastDecimals.
    std::size_t mostDecimals = 0;
    bool grouped = false;

    // The sign is only text to LayOut, so the callers multiply by 100 themselves.
    bool IsPercentage() const { return ContainsText(prefix, "%") || ContainsText(suffix, "%"); }
};

/// A letter and an optional precision, such as "N0".
struct StandardFormat
{
    char letter;
    std::optional<std::size_t> precision;
};

std::optional<StandardFormat> ReadStandardFormat(std::string_view format)
{
    // At most a letter and two digits. Anything else, such as "0.00", is left to be read as a
    // picture.
    if (format.empty() || format.size() > 3 || !ContainsText("DFGNPRX", ToUpper(format.substr(0, 1))))
        return std::nullopt;
    const auto precision = ReadWhole<std::size_t>(format.substr(1));
    if (format.size() > 1 && !precision)
        return std::nullopt;
    return StandardFormat{ToUpper(format)[0], precision};
}

// Splits a picture around its outermost digit places: "#,##0.0#" has one required whole digit,
// grouping, one required decimal and at most two.
std::optional<Layout> ReadPicture(std::string_view picture)
{
    const std::size_t first = picture.find_first_of("0#.");
    const std::size_t last = picture.find_last_of("0#");
    if (last == picture.npos)
        return std::nullopt;

    const std::string_view digits = picture.substr(first, last + 1 - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    // Without a point, whole is all of digits, and the minimum keeps the start within the text.
    const std::string_view decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
    return Layout{.prefix = picture.substr(0, first),
                  .suffix = picture.substr(last + 1),
                  .leastWholeDigits = static_cast<std::size_t>(std::ranges::count(whole, '0')),
                  .leastDecimals = static_cast<std::size_t>(std::ranges::count(decimals, '0')),
                  .mostDecimals = decimals.size(),
                  .grouped = ContainsText(whole, ",")};
}

// A standard format is tried first. G, R and X have no layout, and the callers then use the plain
// number.
std::optional<Layout> ReadLayout(std::string_view format)
{
    const auto standard = ReadStandardFormat(format);
    if (!standard)
        return ReadPicture(format);

    const std::size_t decimals = standard->precision.value_or(2);
    switch (standard->letter)
    {
    // "D0" still shows one digit, so that zero does not become empty text.
    case 'D': return Layout{.leastWholeDigits = std::max<std::size_t>(standard->precision.value_or(1), 1)};
    case 'F': return Layout{.leastDecimals = decimals, .mostDecimals = decimals};
    case 'N': return Layout{.leastDecimals = decimals, .mostDecimals = decimals, .grouped = true};
    case 'P': return Layout{.suffix = " %", .leastDecimals = decimals, .mostDecimals = decimals, .grouped = true};
    default: return std::nullopt;
    }
}

/// `number` is already rounded: an optional minus, digits, and optionally a point and more digits.
std::string LayOut(std::string_view number, const Layout& layout)
{
    // A value that was rounded to zero, such as "-0.00", loses its minus.
    const bool negative = number.starts_with('-') && number.find_first_of("123456789") != number.npos;
    const std::size_t point = std::min(number.find('.'), number.size());

    // All leading zeros go and only the required ones come back: 0.5 is "0.5" under "0.0" but ".5"
    // under "#.0". This comes before grouping, so that 5 under "0,000" becomes "0,005".
    std::string whole = PadLeft(TrimStart(number.substr(0, point), "-0"), layout.leastWholeDigits, '0');
    if (layout.grouped)
    {
        // Works from the right, so an inserted comma does not move the places still to come:
        // 1234567 becomes 1234,567 and then 1,234,567.
        for (std::size_t end = whole.size(); end > 3; end -= 3)
            whole.insert(end - 3, ",");
    }
    const std::string decimals =
        PadRight(TrimEnd(TrimStart(number.substr(point), "."), "0"), layout.leastDecimals, '0');
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", layout.prefix, whole, decimals.empty() ? "" : ".", decimals,
                       layout.suffix);
}

/// A number taken apart: digits times ten to the exponent.
struct Decimal
{
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// Reads a text once from front to back; each Take or Skip step removes what it accepts from
// `rest`. One scanner serves one Scan().
class NumberScanner
{
public:
    // A lenient integer may have a point or an exponent, as in "5.00"; ToInteger then refuses it
    // unless its value is whole.
    NumberScanner(std::string_view text, NumberStyle style, bool integer)
        : rest(text), lenient(style == NumberStyle::Lenient), fractional(lenient || !integer)
    {}

    std::optional<Decimal> Scan()
    {
        SkipPadding();
        const bool parenthesised = lenient && Take("(");
        const bool signedInFront = parenthesised || TakeSign();
        SkipCurrency();
        TakeDigits();
        // A strict integer does not look for an exponent, so the "e3" of "1e3" is left over and
        // fails the final check.
        if (number.digits.empty() || (fractional && !TakeExponent()))
            return std::nullopt;

        SkipPadding();
        // TakeSign overwrites `negative`, so looking for a trailing sign after "-5" would lose the
        // minus. A trailing one is accepted as in "5-".
        if (lenient && !signedInFront)
            TakeSign();
        if (parenthesised && !Take(")"))
            return std::nullopt;
        SkipPadding();
        // Parentheses mean a negative number: "(5)" is -5.
        number.negative |= parenthesised;
        return rest.empty() ? std::optional(number) : std::nullopt;
    }

private:
    bool Take(std::string_view expected)
    {
        if (!rest.starts_with(expected))
            return false;
        rest.remove_prefix(expected.size());
        return true;
    }

    std::string_view TakeRun(std::string_view characters)
    {
        const std::string_view run = rest.substr(0, rest.find_first_not_of(characters));
        rest.remove_prefix(run.size());
        return run;
    }

    std::string_view TakeDigitRun() { return TakeRun("0123456789"); }

    // Tried both before and after the sign, so that "¤-5" and "-¤5" are both read.
    void SkipCurrency()
    {
        if (lenient && Take("¤"))
            TakeRun(whiteSpace);
    }

    void SkipPadding()
    {
        TakeRun(whiteSpace);
        SkipCurrency();
    }

    bool TakeSign()
    {
        number.negative = Take("-");
        return number.negative || Take("+");
    }

    void TakeDigits()
    {
        number.digits = TakeDigitRun();
        // Commas need a digit before the first one, but the size of the groups is not checked:
        // "1,23" reads as 123.
        while (lenient && !number.digits.empty() && Take(","))
            number.digits += TakeDigitRun();
        if (!fractional || !Take("."))
            return;
        const std::string_view decimals = TakeDigitRun();
        number.digits += decimals;
        // Moves the point behind the last digit. ".5" and "5." both pass, while a lone point
        // leaves no digits and is refused by Scan().
        number.exponent = -std::ssize(decimals);
    }

    // True when there is no exponent; false for one without digits or too large for an int.
    bool TakeExponent()
    {
        if (!Take("e") && !Take("E"))
            return true;
        // Not TakeSign, which would overwrite the sign of the number itself.
        const bool negative = Take("-");
        if (!negative)
            Take("+");
        const auto exponent = ReadWhole<int>(TakeDigitRun());
        number.exponent += negative ? -exponent.value_or(0) : exponent.value_or(0);
        return exponent.has_value();
    }

    std::string_view rest;
    // Must be declared before `fractional`, whose initializer reads it.
    bool lenient;
    bool fractional;
    Decimal number;
};

// Works on digits alone, so nothing is rounded. "1.50e3" arrives as 150 with exponent 1; trimmed
// to 15 it needs 1 + 3 - 2 = 2 zeros, giving 1500.
template <class T>
std::optional<T> ToInteger(const Decimal& number)
{
    std::string digits = TrimEnd(number.digits, "0");
    // Zero needs no further check, whatever its sign or exponent.
    if (digits.empty())
        return 0;
    const long long zeros = number.exponent + std::ssize(number.digits) - std::ssize(digits);
    // Fewer than no zeros means a fraction remains, as in "2.5". The upper limit refuses what
    // cannot fit T before a huge exponent could build a huge string.
    if (zeros < 0 || zeros > std::numeric_limits<T>::digits10)
        return std::nullopt;
    return ReadWhole<T>((number.negative ? "-" : "") + digits.append(static_cast<std::size_t>(zeros), '0'));
}

// Accepts just the spellings that Shortest writes, in that case, with space around them.
template <class T>
std::optional<T> ReadNonFinite(std::string_view text)
{
    constexpr T infinity = std::numeric_limits<T>::infinity();
    for (const T value : {infinity, -infinity, std::numeric_limits<T>::quiet_NaN()})
    {
        if (Trim(text) == Shortest(value))
            return value;
    }
    return std::nullopt;
}

} // namespace

std::string ShortestText(double value)
{
    return Shortest(value);
}

// Not forwarded to the double version, which would show 0.1f with the extra digits of its double
// value.
std::string ShortestText(float value)
{
    return Shortest(value);
}

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

std::string FormatInteger(std::int64_t value, std::string_view format)
{
    if (const auto standard = ReadStandardFormat(format); standard && standard->letter == 'X')
    {
        // Values that fit 32 bits show as 32 bits, so -1 is "ffffffff" and not sixteen digits.
        const bool narrow = std::in_range<std::int32_t>(value);
        const auto bits = narrow ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
        const std::string digits = PadLeft(fmt::format("{:x}", bits), standard->precision.value_or(0), '0');
        // The digits follow the case of the letter: 255 is "00FF" under "X4" and "00ff" under
        // "x4".
        return format[0] == 'X' ? ToUpper(digits) : digits;
    }
    const std::string digits = fmt::to_string(value);
    const auto layout = ReadLayout(format);
    // Appending zeros multiplies by 100 without overflow: 5 under "P0" gives "500 %".
    return layout ? LayOut(layout->IsPercentage() ? digits + "00" : digits, *layout) : digits;
}

std::string FormatDecimal(double value, std::string_view format)
{
    const auto layout = ReadLayout(format);
    if (!layout || !std::isfinite(value))
        return ShortestText(value);
    // Multiplied before rounding, so that 0.256 under "P0" gives "26 %".
    return LayOut(fmt::format("{:.{}f}", layout->IsPercentage() ? value * 100 : value, layout->mostDecimals), *layout);
}

template <class T>
std::optional<T> TryParse(std::string_view text, NumberStyle style)
{
    const auto number = NumberScanner(text, style, std::is_integral_v<T>).Scan();
    if constexpr (std::is_integral_v<T>)
        return number ? ToInteger<T>(*number) : std::nullopt;
    else if (number)
        return ReadWhole<T>(fmt::format("{}{}e{}", number->negative ? "-" : "", number->digits, number->exponent));
    else
        return ReadNonFinite<T>(text);
}

template <class T>
T ParseNumber(std::string_view text, NumberStyle style)
{
    if (const auto number = TryParse<T>(text, style))
        return *number;
    throw Error(ErrorKind::Format, fmt::format("\"{}\" is not a number of the expected kind.", text));
}

// The template bodies are visible only here, so another number type needs its own lines in this
// list to link.
template std::optional<std::int32_t> TryParse(std::string_view, NumberStyle);
template std::optional<std::uint32_t> TryParse(std::string_view, NumberStyle);
template std::optional<std::int64_t> TryParse(std::string_view, NumberStyle);
template std::optional<float> TryParse(std::string_view, NumberStyle);
template std::optional<double> TryParse(std::string_view, NumberStyle);
template std::int32_t ParseNumber(std::string_view, NumberStyle);
template std::uint32_t ParseNumber(std::string_view, NumberStyle);
template std::int64_t ParseNumber(std::string_view, NumberStyle);
template float ParseNumber(std::string_view, NumberStyle);
template double ParseNumber(std::string_view, NumberStyle);

// Takes bare digits: "ff" is 255, while "0xff", a sign or a value above 32 bits gives nothing.
std::optional<std::uint32_t> TryParseHex(std::string_view digits)
{
    return ReadWhole<std::uint32_t>(digits, 16);
}

// Reads back what BoolText writes, in either case; numbers such as "1" are refused.
std::optional<bool> TryParseBool(std::string_view text)
{
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false")
        return std::nullopt;
    return word == "true";
}

} // namespace fizzmere
