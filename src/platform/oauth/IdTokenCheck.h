#pragma once

#include "core/json/JsonTree.h"
#include "core/time/DateTime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// Checks the ID tokens of the sign-in providers before the game trusts who they name.

using EVP_PKEY = struct evp_pkey_st;

namespace fizzmere::platform {

/// The RSA keys of an issuer's key set (RFC 7517), by key id.
class JsonWebKeys
{
public:
    /// Takes the RS256 keys of a "keys" document; others are skipped.
    static JsonWebKeys FromDocument(const JsonMap& document);

    bool IsEmpty() const { return keys.empty(); }

    /// Whether the compact token is RS256 and signed with one of the keys.
    bool HasValidSignature(std::string_view token) const;

private:
    std::map<std::string, std::shared_ptr<EVP_PKEY>> keys;
};

/// What the game may trust of an ID token.
struct IdTokenExpectation
{
    std::string issuer;
    std::string audience;

    /// Leaves the expiry unchecked when absent.
    std::optional<DateTime> now;
    std::optional<std::string> nonce;

    /// A renewed token must name the person whom the token before it named.
    std::optional<std::string> subject;
};

/// The claims of a token whose signature, issuer, audience, expiry (with a minute of skew), nonce and subject hold, and
/// that names a subject; nothing otherwise.
Ref<JsonMap> ValidIdTokenClaims(std::string_view token, const JsonWebKeys& keys, const IdTokenExpectation& expected);

} // namespace fizzmere::platform
