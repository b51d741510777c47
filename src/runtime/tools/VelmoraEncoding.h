#pragma once

#include "core/crypto/Hash.h"
#include "core/object/Ref.h"

#include <string>
#include <string_view>

// The two steps from a text to its digest, for modules that sign what they send.
namespace fizzmere::runtime {

class IVelmoraEncoding : public virtual Object
{
public:
    virtual std::string Utf8GetBytes(std::string_view text) const = 0;
};

class VelmoraEncoding : public IVelmoraEncoding
{
public:
    /// Text is UTF-8 already.
    std::string Utf8GetBytes(std::string_view text) const override { return std::string(text); }
};

class IVelmoraSha1CryptoServiceProvider : public virtual Object
{
public:
    /// The 20 bytes of the digest.
    virtual std::string ComputeHash(std::string_view bytes) const = 0;
};

class VelmoraSha1CryptoServiceProvider : public IVelmoraSha1CryptoServiceProvider
{
public:
    std::string ComputeHash(std::string_view bytes) const override { return Sha1(bytes); }
};

} // namespace fizzmere::runtime
