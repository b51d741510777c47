#pragma once

#include "core/json/JsonTree.h"
#include "core/time/DateTime.h"
#include "tests/support/LoopbackServer.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using EVP_PKEY = struct evp_pkey_st;

namespace fizzmere {

/// An OpenID Connect identity provider for the sample web client, under a folder of the stand-in backend: discovery,
/// the authorization-code flow with PKCE (S256), single-use codes, refresh grants, a key set, and a small picture for
/// each person. Its ID tokens are RS256 under a key pair made at its start, and their times follow the backend's clock.
///
/// The authorization endpoint signs in the person of "login_hint" and redirects with "access_denied" when "consent" is
/// "denied"; it answers 400 for another client or redirect address.
class StandInIdentity
{
public:
    static constexpr std::string_view folder = "/identity";

    /// The client id of the resource "WebClientId", and the redirect address derived from it.
    static constexpr const char* sampleClientId = "fizzmere-web.apps.velmora.test";
    static constexpr const char* sampleRedirectUri = "test.velmora.apps.fizzmere-web:/oauth2redirect";

    explicit StandInIdentity(std::function<DateTime()> clock);
    ~StandInIdentity();

    /// The address under which the folder is served, which names the issuer.
    void SetBaseUrl(std::string url);
    std::string Issuer() const;

    /// The paths that Serve answers.
    static std::vector<std::string> Paths();
    LoopbackServer::Reply Serve(const LoopbackServer::Request& request);

    /// How a faulty provider's answers lie.
    enum class Forgery
    {
        /// Its ID tokens carry a signature that its key did not make.
        WrongSignature,
        /// Its ID tokens are another person's, issued for another sign-in, and its pictures show another person.
        AnotherPerson,
    };

    /// The answer of Serve, forged so; the paths that hold no token or picture answer as they do.
    LoopbackServer::Reply ServeForged(const LoopbackServer::Request& request, Forgery forgery);

    /// The person whose tokens and picture a forged answer holds.
    static constexpr const char* stranger = "Stand-in Stranger";

    /// The backend's check of a token that a game sent: signature, issuer, audience the sample client, expiry with a
    /// minute of skew, and the subject.
    bool IsValidIdToken(std::string_view token, std::string_view subject) const;

    /// The subject that a person signs in as.
    static std::string SubjectOf(std::string_view person);

    /// The claims of a fresh token for the person, as the token endpoint makes them.
    Ref<JsonMap> ClaimsFor(const std::string& person, const std::string& nonce = {}) const;

    /// A compact token of these claims, signed with the provider's key.
    std::string Sign(const JsonMap& claims) const;

    /// Refresh grants of the person, or of everybody, are refused from now on with "invalid_grant".
    void Revoke(const std::string& person = {});

    /// The pictures sent so far.
    int PicturesServed() const;

private:
    struct Code
    {
        std::string person, redirectUri, challenge, nonce;
        DateTime issued;
    };

    struct Grant
    {
        std::string person;
        bool isRevoked = false;
    };

    LoopbackServer::Reply Discovery() const;
    LoopbackServer::Reply Keys() const;
    LoopbackServer::Reply Authorize(const std::map<std::string, std::string>& parameters);
    LoopbackServer::Reply Token(const std::map<std::string, std::string>& parameters);
    LoopbackServer::Reply Tokens(const std::string& person, const std::string& nonce, const std::string& refreshToken);
    LoopbackServer::Reply Picture(const std::string& person);

    const std::function<DateTime()> clock;
    std::shared_ptr<EVP_PKEY> key;
    const std::string keyId;
    mutable std::recursive_mutex mutex;
    std::string baseUrl;
    std::map<std::string, Code> codes;
    std::map<std::string, Grant> grants;
    std::map<std::string, std::string> pictures;
    int picturesServed = 0;
};

} // namespace fizzmere
