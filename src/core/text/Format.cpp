/*
 * Fills placeholders in a pattern from a list of values. FormatWith walks the pattern from the
 * front and hands the inside of each candidate placeholder to Fill, which picks the argument and
 * pads what FormatValue makes of it. When Fill gives nothing, the brace is copied as ordinary
 * text.
 */
#include "core/text/Format.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/time/DateTime.h"
#include "core/types/Type.h"

namespace fizzmere {
namespace {

constexpr int widestColumn = 1000;

/// Removes and returns what follows the first separator.
std::optional<std::string_view> TakeTail(std::string_view& text, char separator)
{
    const std::size_t position = text.find(separator);
    if (position == text.npos)
        return std::nullopt;
    const std::string_view tail = text.substr(position + 1);
    text = text.substr(0, position);
    return tail;
}

// Takes the format off first, so that a comma inside it, as in "{0:#,0}", is not read as the start
// of a width.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const Any> arguments)
{
    const std::string_view format = TakeTail(placeholder, ':').value_or("");
    const auto width = TryParse<int>(TakeTail(placeholder, ',').value_or("0"));
    const auto index = TryParse<std::uint32_t>(placeholder);
    // The limits also keep the negation below from overflowing.
    if (!index || *index >= arguments.size() || !width || *width > widestColumn || *width < -widestColumn)
        return std::nullopt;

    const std::string text = FormatValue(arguments[*index], format);
    // A negative width aligns to the left: "{0,-6}" pads on the right.
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

} // namespace

std::string FormatWith(std::string_view pattern, std::span<const Any> arguments)
{
    std::string text;
    while (!pattern.empty())
    {
        const bool escapedBrace = pattern.starts_with("{{") || pattern.starts_with("}}");
        const std::size_t end = pattern.starts_with('{') && !escapedBrace ? pattern.find('}') : pattern.npos;
        // Filled text is appended without being scanned, so braces in an argument stay as they
        // are.
        if (const auto filled = end != pattern.npos ? Fill(pattern.substr(1, end - 1), arguments) : std::nullopt)
        {
            text += *filled;
            pattern.remove_prefix(end + 1);
            continue;
        }
        // Only one character is passed over after a failed placeholder, so "{x{0}" still fills its
        // "{0}". An escaped pair loses its second brace: "{{0}}" gives "{0}".
        text += pattern.front();
        pattern.remove_prefix(escapedBrace ? 2 : 1);
    }
    return text;
}

std::string FormatValue(const Any& value, std::string_view format)
{
    if (format.empty())
        return value.ToString();
    if (const auto* time = value.TryGet<DateTime>())
        return time->ToString(format);
    if (const auto* span = value.TryGet<TimeSpan>())
        return span->ToString(format);
    if (!value.AsNumber())
        return value.ToString();
    // Whole numbers do not go through double, which is exact for all of them only up to 2^53.
    if (value.GetType()->Shape().toInteger)
        return FormatInteger(value.GetType()->ToInteger(value), format);

    // Through its text, so that the float 0.1 does not show the digits of the nearest double.
    return FormatDecimal(ParseNumber<double>(value.ToString()), format);
}

} // namespace fizzmere
