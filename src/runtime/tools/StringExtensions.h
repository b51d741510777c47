#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Small operations on texts: joining, unescaping, reading receipts and dropping emoji.

namespace fizzmere {
class Any;
}

namespace fizzmere::runtime {

namespace StringExtensions {

/// The values' texts joined by commas. A result longer than a positive `maxLength`, which must be at least 4, is
/// cut to `maxLength - 1` UTF-16 units that end in "...".
std::string ToConcatenatedString(std::span<const Any> parameters, int maxLength = 0);

/// Replaces each backslash, "u" and four hexadecimal digits. Other characters in their place are a format error.
std::string UnescapeUnicodeSequences(std::string_view input);

bool IsBase64String(std::string_view text);

/// Reads a store receipt: base-64 of `{"key" = "value"; ...}`. None for other text than base-64; throws for bad pairs.
std::optional<std::map<std::string, std::string>> Base64StringToDictionary(std::string_view data);

} // namespace StringExtensions

namespace StringUtils {

/// Removes every character beyond the Basic Multilingual Plane, which is where most emoji are.
std::string StripEmojis(std::string_view input);

} // namespace StringUtils

} // namespace fizzmere::runtime
