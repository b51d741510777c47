/*
 * Makes a fresh authority and a server certificate signed by it with OpenSSL, all in memory.
 * NewCertificate fills in everything but the issuer and signature, which Sign adds. Only the
 * authority's certificate is kept, as PEM text for clients.
 */
#include "tests/support/LoopbackCertificate.h"

#include "core/Error.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace fizzmere {
namespace {

constexpr long secondsPerDay = 24 * 60 * 60;

std::shared_ptr<EVP_PKEY> NewKey()
{
    return {EVP_EC_gen("P-256"), EVP_PKEY_free};
}

std::shared_ptr<X509> NewCertificate(const char* name, EVP_PKEY* key, int extensionId, const char* extensionValue)
{
    std::shared_ptr<X509> certificate(X509_new(), X509_free);
    X509* made = certificate.get();
    X509_set_version(made, X509_VERSION_3);
    // Both certificates carry the same issuer name, so their serial numbers must differ; the ids
    // of their different extensions see to that.
    ASN1_INTEGER_set(X509_get_serialNumber(made), extensionId);
    // Counted from the system's clock, not the simulated one. Starting a day early tolerates a
    // clock that is slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(made), -secondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(made), 30 * secondsPerDay);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(made), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    X509_set_pubkey(made, key);

    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, extensionId, extensionValue);
    // X509_add_ext stores a copy, so the extension made here must still be freed.
    X509_add_ext(made, extension, -1);
    X509_EXTENSION_free(extension);
    return certificate;
}

void Sign(X509* certificate, const X509* issuer, EVP_PKEY* issuerKey)
{
    // The issuer's name is part of what is signed, so it must be set first.
    X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
    if (X509_sign(certificate, issuerKey, EVP_sha256()) == 0)
        throw Error("Cannot sign the loopback certificate");
}

std::string ToPem(const X509* certificate)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> buffer(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(buffer.get(), certificate);
    char* text = nullptr;
    const long size = BIO_get_mem_data(buffer.get(), &text);
    // The memory belongs to the buffer and has no end mark, so the text is copied by its size
    // before the buffer is freed.
    return {text, text + size};
}

} // namespace

// The certificate's initializer uses `key`, which therefore has to stay declared before it in the
// class.
LoopbackCertificate::LoopbackCertificate()
    : key(NewKey()), certificate(NewCertificate("Fizzmere loopback", key.get(), NID_subject_alt_name, "IP:127.0.0.1"))
{
    const auto authorityKey = NewKey();
    const auto authority =
        NewCertificate("Fizzmere loopback authority", authorityKey.get(), NID_basic_constraints, "critical,CA:TRUE");
    // The authority is its own issuer, and must be signed before it is written out as PEM.
    Sign(authority.get(), authority.get(), authorityKey.get());
    Sign(certificate.get(), authority.get(), authorityKey.get());
    authorityPem = ToPem(authority.get());
}

} // namespace fizzmere
