/*
 * Trims, compares, pads, splits, joins and percent-encodes text held as UTF-8 bytes. Case mapping
 * changes ASCII letters alone and leaves other bytes as they are, so multi-byte characters survive
 * it. Replacing is built on splitting and joining, and both paddings share one helper that
 * measures the text in UTF-16 units. Results are new strings that don't refer to the input.
 */
#include "core/text/Text.h"

#include "core/text/Numbers.h"
#include "core/text/Unicode.h"

#include <algorithm>

namespace fizzmere {
namespace {

char Lower(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

char Upper(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

std::string Filling(std::string_view text, std::size_t width, char filler)
{
    // Taking the smaller of the two keeps the unsigned subtraction from wrapping when the text is
    // already wider than the width. "é" padded to 3 gets two fillers, as it is one UTF-16 unit
    // despite its two bytes.
    return std::string(width - std::min(width, Utf16Length(text)), filler);
}

} // namespace

std::string Trim(std::string_view text, std::string_view characters)
{
    return TrimStart(TrimEnd(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters)
{
    // When nothing is left, the search gives npos, which substr would reject with an exception;
    // the text size gives an empty result instead.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters)
{
    const std::size_t last = text.find_last_not_of(characters);
    return last == text.npos ? std::string() : std::string(text.substr(0, last + 1));
}

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(whiteSpace) == text.npos;
}

bool ContainsText(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string ToLower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), Lower);
    return lower;
}

std::string ToUpper(std::string_view text)
{
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), Upper);
    return upper;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // Inserted text is not searched again, so `to` may contain `from`. An empty `from` leaves the
    // text unchanged, since Split then returns it whole.
    return Join(Split(text, from), to);
}

std::string PadLeft(std::string_view text, std::size_t width, char filler)
{
    return Filling(text, width, filler).append(text);
}

std::string PadRight(std::string_view text, std::size_t width, char filler)
{
    return std::string(text) + Filling(text, width, filler);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces emptyPieces)
{
    std::vector<std::string> pieces;
    while (true)
    {
        // An empty separator is found at position 0 without using up any text, so the loop would
        // not end; the whole text becomes one piece instead.
        const std::size_t end = separator.empty() ? text.npos : text.find(separator);
        const std::string_view piece = text.substr(0, end);
        // "a,,b" gives "a", "", "b" with Keep and "a", "b" with Drop. An empty text gives one
        // empty piece with Keep and none with Drop.
        if (!piece.empty() || emptyPieces == EmptyPieces::Keep)
            pieces.emplace_back(piece);
        if (end == text.npos)
            return pieces;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces emptyPieces)
{
    return Split(text, std::string_view(&separator, 1), emptyPieces);
}

} // namespace fizzmere

namespace fizzmere {

std::string PercentEncode(std::string_view text)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text)
    {
        // A plain char may be negative, which isalnum doesn't accept and which would spoil the
        // digit indexes below. Each byte is escaped by itself: "é" becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~')
            encoded += c;
        else
            encoded += {'%', digits[byte >> 4], digits[byte & 15]};
    }
    return encoded;
}

std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Two characters must follow the percent sign, and both must be hexadecimal digits.
        // "%41+%4" becomes "A %4": the last sign has one digit after it and stays.
        const auto escaped = text[i] == '%' && i + 2 < text.size() ? TryParseHex(text.substr(i + 1, 2)) : std::nullopt;
        if (escaped)
        {
            decoded += static_cast<char>(*escaped);
            i += 2;
        }
        else
            decoded += text[i] == '+' ? ' ' : text[i];
    }
    return decoded;
}

} // namespace fizzmere
