/*
 * Makes, reads and writes 128-bit identifiers. New ones come from the system's random source, or
 * from hashes of a seed and a counter once MakeGuidsRepeatable has set one.
 */
#include "core/crypto/Guid.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/crypto/RepeatableGuids.h"
#include "core/text/Text.h"

#include <atomic>

namespace fizzmere {
namespace {

// Read without a lock, so it must not change while other threads make identifiers. The counter is
// atomic and gives each draw its own number.
std::optional<std::string> repeatableSeed;
std::atomic<std::uint64_t> repeatableCount;

/// At least `count` bytes, for a count of up to 32.
std::string DrawBytes(std::size_t count)
{
    // With the seed "a" the draws hash "a/0", "a/1" and so on.
    return repeatableSeed ? Sha256(*repeatableSeed + "/" + std::to_string(repeatableCount++))
                          : SecureRandomBytes(count);
}

} // namespace

void MakeGuidsRepeatable(std::string seed)
{
    repeatableSeed = std::move(seed);
    repeatableCount = 0;
}

Guid Guid::NewGuid()
{
    Guid guid;
    // Copies only the first 16 bytes, as a hash gives 32.
    DrawBytes(guid.bytes.size()).copy(guid.bytes.data(), guid.bytes.size());

    // The version and variant bits of a random identifier.
    guid.bytes[6] = static_cast<char>((guid.bytes[6] & 0x0F) | 0x40);
    guid.bytes[8] = static_cast<char>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text)
{
    Guid guid;
    const auto parsed = FromHex(ReplaceAll(Trim(text), "-", ""));
    if (!parsed || parsed->size() != guid.bytes.size())
        return std::nullopt;
    parsed->copy(guid.bytes.data(), guid.bytes.size());
    return guid;
}

std::string Guid::ToString() const
{
    std::string text = ToDigits();
    // Ascending, because each position counts the hyphens already inserted: 13 is 8 digits, one
    // hyphen and 4 digits.
    for (const std::size_t position : {8, 13, 18, 23})
        text.insert(position, "-");
    return text;
}

std::string Guid::ToDigits() const
{
    return ToHex({bytes.data(), bytes.size()});
}

} // namespace fizzmere
