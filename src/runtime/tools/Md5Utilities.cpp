/*
 * Hashes a text after reducing it to one ASCII byte for each UTF-16 unit.
 */
#include "runtime/tools/Md5Utilities.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"

namespace fizzmere::runtime::Md5Utilities {

std::string CreateMd5(std::string_view input)
{
    std::string ascii;
    for (const char16_t unit : ToUtf16(input))
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    return ToUpper(ToHex(Md5(ascii)));
}

} // namespace fizzmere::runtime::Md5Utilities
