#pragma once

#include <memory>
#include <string>

struct evp_pkey_st;
struct x509_st;

namespace fizzmere {

/// A server certificate for 127.0.0.1, signed by a new authority whose key is thrown away.
class LoopbackCertificate
{
public:
    LoopbackCertificate();

    x509_st* Certificate() const { return certificate.get(); }
    evp_pkey_st* Key() const { return key.get(); }
    const std::string& AuthorityPem() const { return authorityPem; }

private:
    std::shared_ptr<evp_pkey_st> key;
    std::shared_ptr<x509_st> certificate;
    std::string authorityPem;
};

} // namespace fizzmere
