/*
 * Seals and opens records with AES-256-GCM. A sealed record is laid out as nonce, cipher text and
 * tag, so 10 plain bytes become 38. Both directions use a CipherRun for a single message:
 * encrypting reads the tag after Process, and decrypting sets the expected tag before it.
 */
#include "core/crypto/Cipher.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"

#include <openssl/evp.h>

#include <memory>
#include <utility>

namespace fizzmere {
namespace {

using detail::Raw;
using detail::RawBuffer;

constexpr std::size_t nonceSize = 12;
constexpr std::size_t tagSize = 16;

enum class Direction
{
    Decrypt,
    Encrypt,
};

class CipherRun
{
public:
    CipherRun(const EVP_CIPHER* cipher, Direction direction, std::string_view key, std::string_view vector)
    {
        // OpenSSL takes bare pointers here and reads as many bytes as the cipher needs, so a short
        // key or vector would be read past its end.
        if (std::cmp_not_equal(key.size(), EVP_CIPHER_get_key_length(cipher)) ||
            std::cmp_not_equal(vector.size(), EVP_CIPHER_get_iv_length(cipher)))
            throw Error(ErrorKind::Argument, "The key or the initialization vector has the wrong length.");
        if (!EVP_CipherInit(context.get(), cipher, Raw(key), Raw(vector), direction == Direction::Encrypt))
            throw Error(ErrorKind::NotSupported, "The system refused to start a cipher.");
    }

    std::optional<std::string> Process(std::string_view input)
    {
        std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
        int bulk = 0;
        int tail = 0;
        // When decrypting, the final step checks the tag. On a mismatch the text already decrypted
        // is dropped with the buffer and never reaches the caller.
        if (!EVP_CipherUpdate(context.get(), RawBuffer(output), &bulk, Raw(input), static_cast<int>(input.size())) ||
            !EVP_CipherFinal_ex(context.get(), RawBuffer(output, bulk), &tail))
            return std::nullopt;
        output.resize(bulk + tail);
        return output;
    }

    // Valid only after Process has finished encrypting, since the tag covers the whole message.
    std::string Tag()
    {
        std::string tag(tagSize, '\0');
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, tagSize, tag.data());
        return tag;
    }

    // Must come before Process, whose final step compares against it. The copy gives OpenSSL the
    // writable pointer that its signature asks for.
    void ExpectTag(std::string tag) { EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, tagSize, tag.data()); }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

} // namespace

std::string Seal(std::string_view key, std::string_view plain)
{
    const std::string nonce = SecureRandomBytes(nonceSize);
    CipherRun run(EVP_aes_256_gcm(), Direction::Encrypt, key, nonce);
    // A statement of its own, because the operands of the sum below may be evaluated in any order
    // and Tag must follow Process.
    const std::string encrypted = run.Process(plain).value();
    return nonce + encrypted + run.Tag();
}

std::optional<std::string> Unseal(std::string_view key, std::string_view sealed)
{
    // 28 bytes is the shortest record, one that seals empty text. The check also keeps the
    // subtractions below from wrapping around.
    if (sealed.size() < nonceSize + tagSize)
        return std::nullopt;
    CipherRun run(EVP_aes_256_gcm(), Direction::Decrypt, key, sealed.substr(0, nonceSize));
    run.ExpectTag(std::string(sealed.substr(sealed.size() - tagSize)));
    return run.Process(sealed.substr(nonceSize, sealed.size() - nonceSize - tagSize));
}

} // namespace fizzmere
