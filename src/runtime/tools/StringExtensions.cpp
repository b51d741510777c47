/*
 * Joins values, decodes escapes and reads receipts, each function working on its arguments alone.
 * A receipt first passes the shape test of IsBase64String, then goes through FromBase64 and
 * DecodeUtf8, and ReadReceiptPairs splits the decoded text into a map. Text that fails the shape
 * test gives an empty result and a log entry, while the checks after it throw.
 */
#include "runtime/tools/StringExtensions.h"

#include "core/Any.h"
#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/text/Numbers.h"
#include "core/text/Pattern.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "runtime/tools/LogCategory.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

namespace {

/// The errors quote nothing of the receipt, which must stay out of logs.
std::map<std::string, std::string> ReadReceiptPairs(std::string receipt)
{
    std::erase_if(receipt, [](char c) { return c == '{' || c == '}' || c == '"'; });

    std::map<std::string, std::string> pairs;
    // The semicolon after the last pair would leave an empty piece, which has no equals sign and
    // would throw, so empty pieces are dropped.
    for (std::string piece : Split(Trim(receipt), ';', EmptyPieces::Drop))
    {
        std::erase_if(piece, [](char c) { return whiteSpace.find(c) != std::string_view::npos; });
        // Only the first equals sign separates, so `a=b==` gives the key `a` and the value `b==`.
        const std::size_t equals = piece.find('=');
        if (equals == std::string::npos)
            throw Error(ErrorKind::Format, "An entry of the receipt has no value.");
        if (!pairs.emplace(piece.substr(0, equals), piece.substr(equals + 1)).second)
            throw Error(ErrorKind::DuplicateKey, "The receipt repeats a key.");
    }
    return pairs;
}

} // namespace

std::string StringExtensions::ToConcatenatedString(std::span<const Any> parameters, int maxLength)
{
    std::string joined = Join(parameters, ",", [](const Any& value) { return value.ToString(); });
    if (maxLength <= 0 || std::cmp_less_equal(Utf16Length(joined), maxLength))
        return joined;
    // Reached only when the text is too long: with a limit of 3, "ab" was returned above, while
    // "abcd" throws here.
    if (maxLength < 4)
        throw Error(ErrorKind::ArgumentOutOfRange, "A text cannot be shortened to fewer than 4 characters.");
    // With a limit of 10, six units are kept and the dots bring the result to nine.
    return CutToUtf16Length(joined, maxLength - 4) + "...";
}

std::string StringExtensions::UnescapeUnicodeSequences(std::string_view input)
{
    constexpr std::size_t SequenceLength = 6;

    // In UTF-16, so that two sequences can make one surrogate pair.
    const std::u16string units = ToUtf16(input);
    std::u16string unescaped;
    for (std::u16string_view rest = units; !rest.empty();)
    {
        // A tail shorter than six units cannot hold a whole sequence, so it is copied unit by
        // unit, even when it begins like one.
        if (rest.size() < SequenceLength || !rest.starts_with(u"\\u"))
        {
            unescaped += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        const std::string digits = ToUtf8(rest.substr(2, 4));
        const auto unit = TryParseHex(digits);
        if (!unit)
            throw Error(ErrorKind::Format, fmt::format("'{}' is no hexadecimal number.", digits));
        // The decoded unit goes to the output and is not scanned again, so a decoded backslash
        // never starts another sequence.
        unescaped += static_cast<char16_t>(*unit);
        rest.remove_prefix(SequenceLength);
    }
    return ToUtf8(unescaped);
}

bool StringExtensions::IsBase64String(std::string_view text)
{
    // Empty text matches too, since both parts of the pattern may match nothing and a length of 0
    // divides by 4.
    static const Pattern base64(R"(^[a-zA-Z0-9\+/]*={0,3}$)");
    const std::string trimmed = Trim(text);
    return trimmed.size() % 4 == 0 && base64.IsMatch(trimmed);
}

std::optional<std::map<std::string, std::string>> StringExtensions::Base64StringToDictionary(std::string_view data)
{
    if (!IsBase64String(data))
    {
        Log::Error(tools::LogCategory, [&] {
            return fmt::format("StringExtensions::Base64StringToDictionary - Failed to Convert String. It looks like "
                               "the string is not Base64 format. Length {}",
                               Utf16Length(data));
        });
        return std::nullopt;
    }

    const std::optional<std::string> bytes = FromBase64(data);
    if (!bytes)
        throw Error(ErrorKind::Format, "The receipt has wrong base-64 padding.");
    Log::Info(tools::LogCategory, "IAPB::Base64StringToDictionary - Decoded Receipt: ");
    return ReadReceiptPairs(DecodeUtf8(*bytes));
}

std::string StringUtils::StripEmojis(std::string_view input)
{
    std::u32string characters = ToCodePoints(input);
    // In UTF-32 such a character is one element, so no half of a surrogate pair can stay behind.
    // Joiners and variation selectors lie below the limit and are kept.
    std::erase_if(characters, [](char32_t character) { return character > 0xFFFF; });
    return ToUtf8(characters);
}

} // namespace fizzmere::runtime
