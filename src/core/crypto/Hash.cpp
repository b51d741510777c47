#include "core/crypto/Hash.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

namespace fizzmere {
namespace {

using detail::Raw;
using detail::RawBuffer;

/// Fetched once: the look-up that EVP_md5() and its kind leave to each digest costs several times the digest of a
/// short text, and the store names its records by digests.
const EVP_MD* Fetched(const char* name, const EVP_MD* fallback)
{
    const EVP_MD* algorithm = EVP_MD_fetch(nullptr, name, nullptr);
    return algorithm ? algorithm : fallback;
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes)
{
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (EVP_Digest(Raw(bytes), bytes.size(), RawBuffer(digest), nullptr, algorithm, nullptr) != 1)
        throw Error(ErrorKind::NotSupported, "The system refused to compute a hash.");
    return digest;
}

struct MacContextDeleter
{
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

/// Looking the algorithm up anew costs ten times what signing a stored value does, and the game signs some in every
/// save, so each thread keeps a context with the digest chosen and only gives it the key of each signature.
EVP_MAC_CTX* HmacSha256Context()
{
    thread_local const std::unique_ptr<EVP_MAC_CTX, MacContextDeleter> context = [] {
        EVP_MAC* mac = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
        std::unique_ptr<EVP_MAC_CTX, MacContextDeleter> made(mac ? EVP_MAC_CTX_new(mac) : nullptr);
        EVP_MAC_free(mac);
        std::array<char, 7> digest{"SHA256"};
        const std::array<OSSL_PARAM, 2> parameters{
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest.data(), 0), OSSL_PARAM_construct_end()};
        if (made && EVP_MAC_CTX_set_params(made.get(), parameters.data()) != 1)
            made.reset();
        return made;
    }();
    return context.get();
}

} // namespace

std::string Md5(std::string_view bytes)
{
    static const EVP_MD* const algorithm = Fetched("MD5", EVP_md5());
    return Digest(algorithm, bytes);
}

std::string Sha1(std::string_view bytes)
{
    static const EVP_MD* const algorithm = Fetched("SHA1", EVP_sha1());
    return Digest(algorithm, bytes);
}

std::string Sha256(std::string_view bytes)
{
    static const EVP_MD* const algorithm = Fetched("SHA256", EVP_sha256());
    return Digest(algorithm, bytes);
}

std::string HmacSha256(std::string_view key, std::string_view message)
{
    constexpr std::size_t CodeSize = 32;
    std::string code(CodeSize, '\0');
    EVP_MAC_CTX* context = HmacSha256Context();
    // An empty key is a key of no bytes, not "keep the last one", which a null pointer would mean.
    constexpr unsigned char NoKey = 0;
    const auto* keyBytes = key.empty() ? &NoKey : Raw(key);
    std::size_t written = 0;
    if (!context || EVP_MAC_init(context, keyBytes, key.size(), nullptr) != 1 ||
        EVP_MAC_update(context, Raw(message), message.size()) != 1 ||
        EVP_MAC_final(context, RawBuffer(code), &written, code.size()) != 1 || written != CodeSize)
        throw Error(ErrorKind::NotSupported, "The system refused to compute a signature.");
    return code;
}

void PrepareCryptography()
{
    SecureRandomBytes(1);
    Md5({});
    Sha1({});
    Sha256({});
}

} // namespace fizzmere
