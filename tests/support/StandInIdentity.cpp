/*
 * Plays an OpenID Connect provider for the tests: a client reads the discovery document, gets a
 * code by redirect from Authorize, trades it in Token for signed tokens, and renews them with the
 * refresh token. Serve routes the requests, and ServeForged spoils chosen answers after the real
 * work is done. Codes and grants live in tables under the mutex, while one RSA key made by the
 * constructor signs the ID tokens and checks them in IsValidIdToken. The base address must be set
 * before tokens are issued, since the issuer is built from it.
 */
#include "tests/support/StandInIdentity.h"

#include "core/Error.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace fizzmere {

namespace {

using Reply = LoopbackServer::Reply;

// Used both for "expires_in" and for the "exp" claim, so the two agree.
constexpr std::int64_t tokenSeconds = 3600;
constexpr std::int64_t codeSeconds = 60;
// Leeway when an ID token's expiry is checked; codes get none.
constexpr std::int64_t skewSeconds = 60;

// Fractions of a second are dropped, so ages worked out from these values are exact only to the
// second.
std::int64_t UnixSeconds(DateTime time)
{
    return (time - DateTime::UnixEpoch()).Ticks() / TimeSpan::ticksPerSecond;
}

Reply JsonReply(const Ref<JsonMap>& body, int status = 200)
{
    return {.status = status, .body = WriteJson(body), .headers = {{"Content-Type", "application/json"}}};
}

// These errors go out with status 400, an unknown client included.
Reply TokenError(std::string error, std::string description)
{
    return JsonReply(JsonMap::Of({{"error", std::move(error)}, {"error_description", std::move(description)}}), 400);
}

// Query parameters are read first, so a field of the same name in the body wins. A piece without
// "=" becomes a field with an empty value: "a=1&b" gives a = "1" and b = "".
std::map<std::string, std::string> FormOf(const LoopbackServer::Request& request)
{
    std::map<std::string, std::string> fields(request.query.begin(), request.query.end());
    for (const std::string& piece : Split(request.body, '&', EmptyPieces::Drop))
    {
        const std::size_t equals = piece.find('=');
        fields[PercentDecode(piece.substr(0, equals))] =
            equals == std::string::npos ? "" : PercentDecode(piece.substr(equals + 1));
    }
    return fields;
}

// An absent field reads the same as an empty one, which the checks in Authorize and Token rely on.
std::string Field(const std::map<std::string, std::string>& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// OpenSSL allocates the number, so it must be freed here. The bytes come out with the highest
// first and no leading zeros, the form that a JSON Web Key needs.
std::string BigNumberOf(EVP_PKEY* key, const char* name)
{
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &number) != 1)
        throw Error("The stand-in identity provider cannot read its key");
    std::string bytes(static_cast<std::size_t>(BN_num_bytes(number)), '\0');
    BN_bn2bin(number, detail::RawBuffer(bytes));
    BN_free(number);
    return bytes;
}

} // namespace

StandInIdentity::StandInIdentity(std::function<DateTime()> clock)
    : clock(std::move(clock)), keyId(ToHex(SecureRandomBytes(8)))
{
    // Each provider makes its own 2048-bit key, so a token signed by one does not verify at
    // another.
    key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048)), EVP_PKEY_free);
    if (!key)
        throw Error("The stand-in identity provider cannot make its key pair");
}

StandInIdentity::~StandInIdentity() = default;

// A token carries the issuer of the moment it was signed, and IsValidIdToken compares it with the
// current one. Changing the address therefore voids the ID tokens issued before.
void StandInIdentity::SetBaseUrl(std::string url)
{
    const std::lock_guard lock(mutex);
    baseUrl = std::move(url);
}

// Token gets here with the lock already held, by way of Tokens and ClaimsFor, so the mutex must be
// one that the same thread can lock again.
std::string StandInIdentity::Issuer() const
{
    const std::lock_guard lock(mutex);
    return baseUrl + std::string(folder);
}

// These are the paths that Serve knows, so a path added to one belongs in the other too.
std::vector<std::string> StandInIdentity::Paths()
{
    const std::string base(folder);
    return {base + "/.well-known/openid-configuration", base + "/authorize", base + "/token", base + "/keys",
            base + "/picture"};
}

// A known path with the wrong method, such as a GET for the token, falls through to the 404.
Reply StandInIdentity::Serve(const LoopbackServer::Request& request)
{
    const std::string base(folder);
    const std::map<std::string, std::string> fields = FormOf(request);
    if (request.path == base + "/.well-known/openid-configuration")
        return Discovery();
    if (request.path == base + "/keys")
        return Keys();
    if (request.path == base + "/authorize" && request.method == "GET")
        return Authorize(fields);
    if (request.path == base + "/token" && request.method == "POST")
        return Token(fields);
    if (request.path == base + "/picture")
        return Picture(Field(fields, "person"));
    return {.status = 404};
}

Reply StandInIdentity::ServeForged(const LoopbackServer::Request& request, Forgery forgery)
{
    const std::string base(folder);
    if (request.path == base + "/picture" && forgery == Forgery::AnotherPerson)
        return Picture(stranger);
    // The real answer is made first, so the code is used up and the grant recorded as in a normal
    // sign-in. Only a successful token answer is altered; anything else goes back as it is.
    Reply reply = Serve(request);
    if (request.path != base + "/token" || reply.status != 200)
        return reply;

    const Ref<JsonMap> tokens = ParseJsonMap(reply.body);
    if (!tokens)
        return reply;
    std::string token;
    // This token is properly signed, so checking the signature does not expose it. A client can
    // tell only from claims such as the subject or the nonce.
    if (forgery == Forgery::AnotherPerson)
        token = Sign(*ClaimsFor(stranger, "nonce-of-another-sign-in"));
    else
    {
        // The same header and claims, with a signature as long as the key's, of random bytes.
        token = tokens->GetString("id_token");
        // The text up to and including the last dot stays, and only what follows is replaced. The
        // length is taken from the decoded bytes, which is 256 for a 2048-bit key; the same number
        // serves when no signature can be decoded.
        const std::size_t dot = token.rfind('.');
        const std::size_t length =
            dot == std::string::npos ? 0 : FromBase64Url(token.substr(dot + 1)).value_or(std::string()).size();
        token = token.substr(0, dot + 1) + ToBase64Url(SecureRandomBytes(length > 0 ? length : 256));
    }
    tokens->Set("id_token", token);
    return JsonReply(tokens);
}

Reply StandInIdentity::Discovery() const
{
    // The issuer is read once, so the addresses in one answer share the same base.
    const std::string issuer = Issuer();
    const auto list = [](std::vector<Any> items) { return JsonList::Of(std::move(items)); };
    return JsonReply(JsonMap::Of({
        {"issuer", issuer},
        {"authorization_endpoint", issuer + "/authorize"},
        {"device_authorization_endpoint", issuer + "/device"},
        {"token_endpoint", issuer + "/token"},
        {"userinfo_endpoint", issuer + "/userinfo"},
        {"revocation_endpoint", issuer + "/revoke"},
        {"jwks_uri", issuer + "/keys"},
        {"response_types_supported", list({"code"})},
        {"subject_types_supported", list({"public"})},
        {"id_token_signing_alg_values_supported", list({"RS256"})},
        {"scopes_supported", list({"openid", "email", "profile"})},
        {"token_endpoint_auth_methods_supported", list({"none"})},
        {"claims_supported",
         list({"aud", "email", "exp", "family_name", "given_name", "iat", "iss", "name", "nonce", "picture", "sub"})},
        {"code_challenge_methods_supported", list({"S256"})},
        {"grant_types_supported", list({"authorization_code", "refresh_token"})},
    }));
}

// Publishes the public half of the key: the modulus and the exponent in Base64url. The "kid" is
// the one that Sign writes into a token's header, by which a client picks the key.
Reply StandInIdentity::Keys() const
{
    const auto entry = JsonMap::Of({{"kty", "RSA"},
                                    {"alg", "RS256"},
                                    {"use", "sig"},
                                    {"kid", keyId},
                                    {"n", ToBase64Url(BigNumberOf(key.get(), OSSL_PKEY_PARAM_RSA_N))},
                                    {"e", ToBase64Url(BigNumberOf(key.get(), OSSL_PKEY_PARAM_RSA_E))}});
    return JsonReply(JsonMap::Of({{"keys", JsonList::Of({entry})}}));
}

Reply StandInIdentity::Authorize(const std::map<std::string, std::string>& parameters)
{
    // Never redirect to an address that the client has not registered.
    const std::string redirect = Field(parameters, "redirect_uri");
    if (Field(parameters, "client_id") != sampleClientId || redirect != sampleRedirectUri)
        return {.status = 400, .body = "Unknown client or redirect address"};

    const std::string state = Field(parameters, "state");
    // From here on, errors also travel back to the client by redirect. The state is returned as it
    // came, so that the client can match the answer to its request: the code "A1" with the state
    // "s 2" gives "?code=A1&state=s%202" after the redirect address.
    const auto back = [&](const std::vector<std::pair<std::string, std::string>>& answer) {
        std::string location = redirect + "?" + Join(answer, "&", [](const auto& field) {
                                   return field.first + "=" + PercentEncode(field.second);
                               });
        if (!state.empty())
            location += "&state=" + PercentEncode(state);
        return Reply{.status = 302, .headers = {{"Location", location}}};
    };
    if (Field(parameters, "response_type") != "code")
        return back({{"error", "unsupported_response_type"}});
    // The challenge stored with the code is what Token later compares with the verifier, so a
    // sign-in without one stops here.
    if (Field(parameters, "code_challenge_method") != "S256" || Field(parameters, "code_challenge").empty())
        return back({{"error", "invalid_request"}, {"error_description", "PKCE with S256 is required"}});
    // There is no page to sign in on: the login hint names the person, and a blank one counts as
    // nobody chosen.
    const std::string person = Trim(Field(parameters, "login_hint"));
    if (person.empty())
        return back({{"error", "invalid_request"}, {"error_description", "Nobody was chosen"}});
    if (Field(parameters, "consent") == "denied")
        return back({{"error", "access_denied"}});

    // 24 random bytes give 32 characters of Base64url.
    const std::string code = ToBase64Url(SecureRandomBytes(24));
    // The clock is read with this lock held. Code that holds a lock which the clock needs must
    // therefore not call into the provider.
    const std::lock_guard lock(mutex);
    codes[code] = {.person = person,
                   .redirectUri = redirect,
                   .challenge = Field(parameters, "code_challenge"),
                   .nonce = Field(parameters, "nonce"),
                   .issued = clock()};
    return back({{"code", code}});
}

Reply StandInIdentity::Token(const std::map<std::string, std::string>& parameters)
{
    if (Field(parameters, "client_id") != sampleClientId)
        return TokenError("invalid_client", "Unknown client");

    const std::lock_guard lock(mutex);
    const std::string grantType = Field(parameters, "grant_type");
    if (grantType == "authorization_code")
    {
        const auto found = codes.find(Field(parameters, "code"));
        if (found == codes.end())
            return TokenError("invalid_grant", "Unknown or used code");
        // The code is copied because erasing its entry would leave a reference dangling. It is
        // erased before the other checks, so a failed attempt uses it up as well.
        const Code code = found->second;
        codes.erase(found);
        // A code that is exactly 60 seconds old still passes; at 61 it is refused.
        if (UnixSeconds(clock()) - UnixSeconds(code.issued) > codeSeconds)
            return TokenError("invalid_grant", "The code has expired");
        if (Field(parameters, "redirect_uri") != code.redirectUri)
            return TokenError("invalid_grant", "Another redirect address");
        // The S256 rule of PKCE: the Base64url form of the verifier's SHA-256 must equal the
        // challenge, which shows that the code is redeemed by whoever asked for it.
        if (ToBase64Url(Sha256(Field(parameters, "code_verifier"))) != code.challenge)
            return TokenError("invalid_grant", "The verifier does not match");
        const std::string refreshToken = ToBase64Url(SecureRandomBytes(24));
        grants[refreshToken] = {.person = code.person};
        return Tokens(code.person, code.nonce, refreshToken);
    }
    if (grantType == "refresh_token")
    {
        // An unknown refresh token and a revoked one get the same error.
        const auto found = grants.find(Field(parameters, "refresh_token"));
        if (found == grants.end() || found->second.isRevoked)
            return TokenError("invalid_grant", "The grant has been revoked");
        // The refresh token is not replaced: the client gets the same one back and can use it
        // again until it is revoked. No nonce is passed, so the renewed ID token has none.
        return Tokens(found->second.person, {}, found->first);
    }
    return TokenError("unsupported_grant_type", "Only codes and refresh tokens");
}

// The access token is random and is not stored; the refresh token is recorded by the caller.
Reply StandInIdentity::Tokens(const std::string& person, const std::string& nonce, const std::string& refreshToken)
{
    return JsonReply(JsonMap::Of({{"access_token", ToBase64Url(SecureRandomBytes(24))},
                                  {"token_type", "Bearer"},
                                  {"expires_in", static_cast<int>(tokenSeconds)},
                                  {"refresh_token", refreshToken},
                                  {"scope", "openid email profile"},
                                  {"id_token", Sign(*ClaimsFor(person, nonce))}}));
}

Ref<JsonMap> StandInIdentity::ClaimsFor(const std::string& person, const std::string& nonce) const
{
    // The name is split at the first space: "Ann Bee Cee" gives the given name "Ann" and the
    // family name "Bee Cee". For "Ann" alone the position is npos, so the given name is the whole
    // text and the family name is empty.
    const std::size_t space = person.find(' ');
    const std::int64_t now = UnixSeconds(clock());
    const auto claims = JsonMap::Of({{"iss", Issuer()},
                                     {"sub", SubjectOf(person)},
                                     {"aud", sampleClientId},
                                     {"iat", now},
                                     {"exp", now + tokenSeconds},
                                     {"email", ToLower(ReplaceAll(person, " ", ".")) + "@example.test"},
                                     {"name", person},
                                     {"given_name", person.substr(0, space)},
                                     {"family_name", space == std::string::npos ? "" : person.substr(space + 1)},
                                     {"picture", Issuer() + "/picture?person=" + PercentEncode(person)}});
    // The claim is left out rather than sent empty when the sign-in had no nonce.
    if (!nonce.empty())
        claims->Set("nonce", nonce);
    return claims;
}

// The subject depends on the name alone, so a person keeps it across sign-ins and providers.
// Another spelling, even in the case of a letter, is another subject.
std::string StandInIdentity::SubjectOf(std::string_view person)
{
    return ToHex(Sha1(person)).substr(0, 20);
}

// Builds the compact form of a JSON Web Token, header.claims.signature. The signature covers the
// encoded text of the first two parts, not the JSON behind them.
std::string StandInIdentity::Sign(const JsonMap& claims) const
{
    const std::string header = ToBase64Url(WriteJson(JsonMap::Of({{"alg", "RS256"}, {"typ", "JWT"}, {"kid", keyId}})));
    const std::string signedPart = header + "." + ToBase64Url(WriteJson(claims.ShallowCopy()));

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    // The first EVP_DigestSign has no buffer and only reports the largest size that the signature
    // may take. The second one below writes it and sets the real length, to which the text is then
    // cut.
    if (EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, detail::Raw(signedPart), signedPart.size()) != 1)
        throw Error("The stand-in identity provider cannot sign a token");
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), detail::RawBuffer(signature), &length, detail::Raw(signedPart),
                       signedPart.size()) != 1)
        throw Error("The stand-in identity provider cannot sign a token");
    signature.resize(length);
    return signedPart + "." + ToBase64Url(signature);
}

// Accepts a token only if this provider signed it for the sample client and for the given subject,
// and it has not run out. A malformed token gives false and does not throw.
bool StandInIdentity::IsValidIdToken(std::string_view token, std::string_view subject) const
{
    const std::vector<std::string> parts = Split(token, '.');
    if (parts.size() != 3)
        return false;
    const auto header = FromBase64Url(parts[0]);
    const auto payload = FromBase64Url(parts[1]);
    const auto signature = FromBase64Url(parts[2]);
    // A part that fails to decode becomes null here and is caught by the single test below.
    const Ref<JsonMap> fields = header ? ParseJsonMap(*header) : nullptr;
    const Ref<JsonMap> claims = payload ? ParseJsonMap(*payload) : nullptr;
    if (!fields || !claims || !signature || fields->GetString("alg") != "RS256" || fields->GetString("kid") != keyId)
        return false;

    // The signature is checked over the text as received, because writing the JSON anew could
    // change its bytes.
    const std::string signedPart = parts[0] + "." + parts[1];
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestVerify(context.get(), detail::Raw(*signature), signature->size(), detail::Raw(signedPart),
                         signedPart.size()) != 1)
        return false;

    // A missing or unreadable expiry refuses the token. With "exp" at 1000, the token passes while
    // the clock is at 1060 or less. An empty subject is refused before the comparison, so it
    // cannot match a token without "sub".
    const std::optional<std::int64_t> expiry = AsJsonInteger(claims->Get("exp"));
    return claims->GetString("iss") == Issuer() && claims->GetString("aud") == sampleClientId && expiry &&
           *expiry + skewSeconds >= UnixSeconds(clock()) && !subject.empty() && claims->GetString("sub") == subject;
}

// An empty name revokes the grants of everybody. They are marked and not erased, and Token refuses
// to renew them. ID tokens already issued stay valid until they expire, and a code still waiting
// can open a new grant.
void StandInIdentity::Revoke(const std::string& person)
{
    const std::lock_guard lock(mutex);
    for (auto& [token, grant] : grants)
        if (person.empty() || grant.person == person)
            grant.isRevoked = true;
}

int StandInIdentity::PicturesServed() const
{
    const std::lock_guard lock(mutex);
    return picturesServed;
}

Reply StandInIdentity::Picture(const std::string& person)
{
    if (person.empty())
        return {.status = 404};
    const std::lock_guard lock(mutex);
    // An empty text means that the picture has not been made yet. Drawing happens under the lock,
    // so two requests for the same person do not both draw it.
    std::string& png = pictures[person];
    if (png.empty())
    {
        // A disc of the person's own colour on white.
        const std::string digest = Sha1(person);
        // The first three bytes of the digest serve as red, green and blue, so a name gives the
        // same colour each time.
        const Pixel colour{static_cast<std::uint8_t>(digest[0]), static_cast<std::uint8_t>(digest[1]),
                           static_cast<std::uint8_t>(digest[2]), 255};
        Image image(48, 48, Pixel{255, 255, 255, 255});
        // The disc has its centre at (24, 24) and a radius of 20. On the row y = 24, x = 43 is
        // inside (19 * 19 = 361, below 400), and x = 44 is outside, since 400 is not below 400.
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if ((x - 24) * (x - 24) + (y - 24) * (y - 24) < 20 * 20)
                    image.At(x, y) = colour;
        // The image is written to a file and read back. The process id and the digest in its name
        // keep test programs running side by side, and different people, from sharing one.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           fmt::format("fizzmere-portrait-{}-{}.png", getpid(), ToHex(digest));
        image.SavePng(file);
        png = Files::ReadBytes(file);
        Files::Delete(file);
    }
    // Counts pictures from the table as well as new ones, but not the 404 for an empty name.
    ++picturesServed;
    return {.body = png, .headers = {{"Content-Type", "image/png"}}};
}

} // namespace fizzmere
