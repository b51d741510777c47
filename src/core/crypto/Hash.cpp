#include "core/crypto/Hash.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace fizzmere {
namespace {

using detail::Raw;
using detail::RawBuffer;

std::string Digest(const EVP_MD* algorithm, std::string_view bytes)
{
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (EVP_Digest(Raw(bytes), bytes.size(), RawBuffer(digest), nullptr, algorithm, nullptr) != 1)
        throw Error(ErrorKind::NotSupported, "The system refused to compute a hash.");
    return digest;
}

std::string Hmac(const EVP_MD* algorithm, std::string_view key, std::string_view message)
{
    std::string code(EVP_MD_get_size(algorithm), '\0');
    if (!HMAC(algorithm, Raw(key), static_cast<int>(key.size()), Raw(message), message.size(), RawBuffer(code),
              nullptr))
        throw Error(ErrorKind::NotSupported, "The system refused to compute a signature.");
    return code;
}

} // namespace

std::string Md5(std::string_view bytes)
{
    return Digest(EVP_md5(), bytes);
}

std::string Sha1(std::string_view bytes)
{
    return Digest(EVP_sha1(), bytes);
}

std::string Sha256(std::string_view bytes)
{
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha256(std::string_view key, std::string_view message)
{
    return Hmac(EVP_sha256(), key, message);
}

} // namespace fizzmere
