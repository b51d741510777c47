/*
 * Converts binary strings to and from hexadecimal and Base64, draws random bytes and compares
 * secrets. The URL forms only swap characters and padding around the plain Base64 pair. Decoders
 * answer malformed text with nothing, while a failure of the random source throws.
 */
#include "core/crypto/Bytes.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <span>

namespace fizzmere {

using detail::Raw;
using detail::RawBuffer;

std::string ToHex(std::string_view bytes)
{
    // Every save signs its records; a formatted join took some forty times as long as looking each digit up.
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text(2 * bytes.size(), '\0');
    char* out = text.data();
    // The bytes must be unsigned: a negative char would give an index outside the digits. The high
    // half comes first, so 0x3F gives "3f".
    for (const unsigned char byte : std::span(Raw(bytes), bytes.size()))
    {
        *out++ = Digits[byte >> 4];
        *out++ = Digits[byte & 0xF];
    }
    return text;
}

std::optional<std::string> FromHex(std::string_view digits)
{
    std::string bytes;
    for (; digits.size() >= 2; digits.remove_prefix(2))
    {
        const auto byte = TryParseHex(digits.substr(0, 2));
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    // A digit left over means an odd count, which is refused. Empty text gives an empty string,
    // not nothing.
    return digits.empty() ? std::optional(bytes) : std::nullopt;
}

std::string ToBase64(std::string_view bytes)
{
    // Four digits for each whole group of three, four more for a partial group, and one for the
    // zero byte that EVP_EncodeBlock appends. Four bytes reserve 9, of which 8 digits remain after
    // the resize.
    std::string text(bytes.size() / 3 * 4 + 5, '\0');
    text.resize(EVP_EncodeBlock(RawBuffer(text), Raw(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](char character) { return whiteSpace.find(character) != whiteSpace.npos; });

    // Counts from the first "=" to the end, and is 0 without one. "QQ==" gives 2.
    const std::size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    if (padding > 2 || (padding > 0 && digits.back() != '='))
        return std::nullopt;

    std::string bytes(digits.size(), '\0');
    const int size = EVP_DecodeBlock(RawBuffer(bytes), Raw(digits), static_cast<int>(digits.size()));
    // EVP_DecodeBlock counts padding as decoded zero bytes and may trim the ends of its input, so
    // the size must match every digit given. "QQ==" decodes to 3 bytes, and the resize below cuts
    // them to 1.
    if (size < 0 || static_cast<std::size_t>(size) * 4 != digits.size() * 3)
        return std::nullopt;
    bytes.resize(size - padding);
    return bytes;
}

std::string ToBase64Url(std::string_view bytes)
{
    return TrimEnd(ReplaceAll(ReplaceAll(ToBase64(bytes), "+", "-"), "/", "_"), "=");
}

std::optional<std::string> FromBase64Url(std::string_view text)
{
    // Rounds the length up to a multiple of four: 6 digits become 8, with two "=" added.
    return FromBase64(PadRight(ReplaceAll(ReplaceAll(text, "-", "+"), "_", "/"), (text.size() + 3) / 4 * 4, '='));
}

std::string SecureRandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // Without this check a failure would hand out the zero-filled buffer as if it were random.
    if (RAND_bytes(RawBuffer(bytes), static_cast<int>(count)) != 1)
        throw Error(ErrorKind::Io, "The system has no random bytes to give.");
    return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b)
{
    // The sizes come first because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(Raw(a), Raw(b), a.size()) == 0;
}

} // namespace fizzmere
