/*
 * Converts between UTF-8, UTF-16 and code points, and measures, cuts and hashes text by its UTF-16
 * units. Input in UTF-8 first passes through WellFormed, which replaces malformed bytes, so that
 * the converting library calls don't throw. Writing UTF-8 ends in the overload for one code point,
 * which replaces values that can't be encoded.
 */
#include "core/text/Unicode.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

namespace fizzmere {
namespace {

constexpr char32_t replacement = 0xFFFD;

bool IsSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

std::size_t Utf16Width(char32_t codePoint)
{
    return codePoint > 0xFFFF ? 2 : 1;
}

std::string WellFormed(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    while (true)
    {
        const auto invalid = utf8::find_invalid(bytes.begin(), bytes.end());
        text.append(bytes.begin(), invalid);
        if (invalid == bytes.end())
            return text;
        text += ToUtf8(replacement);
        // Goes on one byte after the bad one, so each rejected byte yields its own replacement: a
        // three-byte character cut to two bytes becomes two of them.
        bytes = std::string_view(invalid + 1, bytes.end());
    }
}

} // namespace

std::u16string ToUtf16(std::string_view text)
{
    return utf8::utf8to16(WellFormed(text));
}

std::u32string ToCodePoints(std::string_view text)
{
    return utf8::utf8to32(WellFormed(text));
}

std::string ToUtf8(std::u16string_view units)
{
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        char32_t codePoint = units[i];
        const bool startsPair =
            (codePoint & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00;
        // Joins ten bits from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
        // half without its partner goes on as it is and is replaced by the overload below.
        if (startsPair)
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10) + (units[++i] & 0x3FF);
        text += ToUtf8(codePoint);
    }
    return text;
}

std::string ToUtf8(std::u32string_view codePoints)
{
    std::string text;
    for (const char32_t codePoint : codePoints)
        text += ToUtf8(codePoint);
    return text;
}

std::string ToUtf8(char32_t codePoint)
{
    std::string text;
    // The library throws for surrogates and for values past the last code point, so they are
    // swapped beforehand.
    utf8::append(codePoint > 0x10FFFF || IsSurrogate(codePoint) ? replacement : codePoint, std::back_inserter(text));
    return text;
}

std::string DecodeUtf8(std::string_view bytes)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    return WellFormed(bytes.substr(bytes.starts_with(byteOrderMark) ? byteOrderMark.size() : 0));
}

std::size_t Utf16Length(std::string_view text)
{
    return ToUtf16(text).size();
}

std::string CutToUtf16Length(std::string_view text, std::size_t length)
{
    return Utf16Substring(text, 0, length);
}

std::string Utf16Substring(std::string_view text, std::size_t start, std::size_t length)
{
    std::string part;
    std::size_t position = 0;
    for (const char32_t codePoint : ToCodePoints(text))
    {
        const std::size_t end = position + Utf16Width(codePoint);
        // The first test guarantees that end is past start, so the subtraction can't wrap. Adding
        // start and length instead could overflow with the default length. With length 2 from 0,
        // "a😀b" gives "a": the emoji covers units 1 to 3 and doesn't fit.
        if (position >= start && end - start <= length)
            part += ToUtf8(codePoint);
        position = end;
    }
    return part;
}

std::int32_t DeterministicStringHash(std::string_view text)
{
    std::uint32_t lanes[] = {352654597, 352654597};
    std::size_t lane = 0;
    // Units go to the two lanes in turn, with arithmetic that wraps at 32 bits. Changing a
    // constant or the order changes the hashes already stored.
    const auto add = [&](char16_t unit) {
        lanes[lane] = (lanes[lane] * 33) ^ unit;
        lane = 1 - lane;
    };
    // JSON keys are hashed on every read, and nearly all are ASCII, whose bytes are their UTF-16 units.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        std::ranges::for_each(text, add);
    else
        std::ranges::for_each(ToUtf16(text), add);
    return static_cast<std::int32_t>(lanes[0] + lanes[1] * 1566083941);
}

} // namespace fizzmere
