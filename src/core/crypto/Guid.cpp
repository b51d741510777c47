#include "core/crypto/Guid.h"

#include "core/crypto/Bytes.h"
#include "core/text/Text.h"

namespace fizzmere {

Guid Guid::NewGuid()
{
    Guid guid;
    SecureRandomBytes(guid.bytes.size()).copy(guid.bytes.data(), guid.bytes.size());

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
    for (const std::size_t position : {8, 13, 18, 23})
        text.insert(position, "-");
    return text;
}

std::string Guid::ToDigits() const
{
    return ToHex({bytes.data(), bytes.size()});
}

} // namespace fizzmere
