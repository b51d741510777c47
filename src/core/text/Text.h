#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Everyday operations on UTF-8 text. Letter case and white space mean those of ASCII; Unicode.h goes further.
namespace fizzmere {

inline constexpr std::string_view whiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view text, std::string_view characters = whiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = whiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = whiteSpace);

/// True for an empty text and one of white space alone.
bool IsBlank(std::string_view text);

bool ContainsText(std::string_view text, std::string_view part);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// As a query component: everything but the unreserved characters of RFC 3986 is escaped.
std::string PercentEncode(std::string_view text);

/// Of a query component, in which "+" stands for a space. A percent sign that starts no escape stays as it is.
std::string PercentDecode(std::string_view text);

/// Fill up to a width counted in UTF-16 units.
std::string PadLeft(std::string_view text, std::size_t width, char filler = ' ');
std::string PadRight(std::string_view text, std::size_t width, char filler = ' ');

enum class EmptyPieces
{
    Keep,
    Drop,
};

/// With empty pieces kept, n separators always give n + 1 pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces = EmptyPieces::Keep);

template <class Range, class ToPiece>
std::string Join(const Range& items, std::string_view separator, ToPiece toPiece)
{
    std::string joined;
    std::string_view pending;
    for (const auto& item : items)
    {
        joined += pending;
        joined += toPiece(item);
        pending = separator;
    }
    return joined;
}

template <class Range>
std::string Join(const Range& pieces, std::string_view separator)
{
    return Join(pieces, separator, [](std::string_view piece) { return piece; });
}

} // namespace fizzmere
