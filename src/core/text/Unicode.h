#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text is UTF-8, but some limits, layouts and hashes count UTF-16 units. Malformed input reads as U+FFFD.
namespace fizzmere {

std::u16string ToUtf16(std::string_view text);
std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u16string_view units);
std::string ToUtf8(std::u32string_view codePoints);
std::string ToUtf8(char32_t codePoint);

/// Bytes from outside as well-formed text, without a byte order mark.
std::string DecodeUtf8(std::string_view bytes);

std::size_t Utf16Length(std::string_view text);

/// The longest start of the text that has at most `length` UTF-16 units and splits no character.
std::string CutToUtf16Length(std::string_view text, std::size_t length);

/// The characters that lie wholly inside a range of UTF-16 units.
std::string Utf16Substring(std::string_view text, std::size_t start, std::size_t length = std::string_view::npos);

/// A hash of the UTF-16 units that is the same in every run, so it may be stored or pick from a list.
std::int32_t DeterministicStringHash(std::string_view text);

} // namespace fizzmere
