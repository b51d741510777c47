/*
 * Turns an issuer's key document into RSA keys and decides whether a compact ID token can be
 * believed. FromDocument builds the keys and files them by key id, and HasValidSignature picks one
 * by the id in the token's header. ValidIdTokenClaims runs that check before it decodes the
 * payload, then compares the claims with the expectation; a failed check gives null.
 */
#include "platform/oauth/IdTokenCheck.h"

#include "core/crypto/Bytes.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace fizzmere::platform {

namespace {

constexpr std::int64_t skewSeconds = 60;

// Takes both numbers as raw big-endian bytes, already decoded from base64url. OpenSSL builds the
// key from a parameter list, and a failed step gives null; the unique_ptrs free the intermediate
// objects on each return.
std::shared_ptr<EVP_PKEY> RsaKeyOf(const std::string& modulus, const std::string& exponent)
{
    const std::unique_ptr<BIGNUM, decltype(&BN_free)> n(
        BN_bin2bn(detail::Raw(modulus), static_cast<int>(modulus.size()), nullptr), BN_free);
    const std::unique_ptr<BIGNUM, decltype(&BN_free)> e(
        BN_bin2bn(detail::Raw(exponent), static_cast<int>(exponent.size()), nullptr), BN_free);
    const std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(),
                                                                                  OSSL_PARAM_BLD_free);
    if (!n || !e || !builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        return nullptr;
    const std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> parameters(OSSL_PARAM_BLD_to_param(builder.get()),
                                                                             OSSL_PARAM_free);
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    if (!parameters || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get()) != 1)
        return nullptr;
    // EVP_PKEY is opaque, so the shared_ptr has to carry OpenSSL's own release function.
    return {key, EVP_PKEY_free};
}

bool VerifiesRs256(EVP_PKEY* key, std::string_view message, std::string_view signature)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // EVP_DigestVerify may also return a negative value for an error, so the result is compared
    // with 1 and not taken as a bool.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), detail::Raw(signature), signature.size(), detail::Raw(message),
                            message.size()) == 1;
}

} // namespace

JsonWebKeys JsonWebKeys::FromDocument(const JsonMap& document)
{
    JsonWebKeys found;
    const Ref<JsonList> list = document.GetList("keys");
    if (!list)
        return found;
    for (const Any& entry : *list)
    {
        const Ref<JsonMap> key = AsJsonMap(entry);
        // A key that names no algorithm counts as RS256, since "alg" is optional in a key set.
        if (!key || key->GetString("kty") != "RSA" || key->GetString("alg", "RS256") != "RS256")
            continue;
        const auto modulus = FromBase64Url(key->GetString("n"));
        const auto exponent = FromBase64Url(key->GetString("e"));
        if (!modulus || !exponent)
            continue;
        if (auto rsa = RsaKeyOf(*modulus, *exponent))
            found.keys[key->GetString("kid")] = std::move(rsa);
    }
    return found;
}

bool JsonWebKeys::HasValidSignature(std::string_view token) const
{
    const std::vector<std::string> parts = Split(token, '.');
    if (parts.size() != 3)
        return false;
    const auto header = FromBase64Url(parts[0]);
    const auto signature = FromBase64Url(parts[2]);
    const Ref<JsonMap> fields = header ? ParseJsonMap(*header) : nullptr;
    // The algorithm is fixed here, so a header cannot choose a weaker one such as "none".
    if (!fields || !signature || fields->GetString("alg") != "RS256")
        return false;
    const auto key = keys.find(fields->GetString("kid"));
    // The signature covers the first two parts as they were sent, still encoded, with the dot
    // between them.
    return key != keys.end() && VerifiesRs256(key->second.get(), parts[0] + "." + parts[1], *signature);
}

Ref<JsonMap> ValidIdTokenClaims(std::string_view token, const JsonWebKeys& keys, const IdTokenExpectation& expected)
{
    if (!keys.HasValidSignature(token))
        return nullptr;
    // Index 1 exists, because a valid signature implies three parts.
    const auto payload = FromBase64Url(Split(token, '.')[1]);
    const Ref<JsonMap> claims = payload ? ParseJsonMap(*payload) : nullptr;
    if (!claims || claims->GetString("iss") != expected.issuer || claims->GetString("aud") != expected.audience ||
        claims->GetString("sub").empty())
        return nullptr;
    if (expected.now)
    {
        // In whole seconds: with now at 1000, an exp of 940 still passes, as 940 + 60 is not below
        // 1000, and 939 fails. A missing exp fails too.
        const std::int64_t now = (*expected.now - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
        const std::optional<std::int64_t> expiry = AsJsonInteger(claims->Get("exp"));
        if (!expiry || *expiry + skewSeconds < now)
            return nullptr;
    }
    if (expected.nonce && claims->GetString("nonce") != *expected.nonce)
        return nullptr;
    if (expected.subject && claims->GetString("sub") != *expected.subject)
        return nullptr;
    return claims;
}

} // namespace fizzmere::platform
