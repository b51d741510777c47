#include "tests/support/StandInIdentity.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"
#include "engine/net/Http.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandInBackend.h"

namespace fizzmere {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Encodes the values but not the keys, so a key must be text that needs no escaping. The result
// serves both as a query and as a form body.
std::string FormOf(const Fields& fields)
{
    return Join(fields, "&", [](const auto& field) { return field.first + "=" + PercentEncode(field.second); });
}

// The game's sign-in leans on the provider refusing what a real one would.
struct StandInIdentityChecks : EngineTest
{
    // PKCE asks for 43 to 128 characters, and this has 51. Authorization() sends its SHA-256 hash,
    // Exchange() the text itself.
    static constexpr const char* verifier = "a-verifier-of-enough-length-for-the-test-0123456789";

    Fields Authorization() const
    {
        return {{"client_id", StandInIdentity::sampleClientId},
                {"redirect_uri", StandInIdentity::sampleRedirectUri},
                {"response_type", "code"},
                {"state", "s1"},
                {"nonce", "n1"},
                {"code_challenge", ToBase64Url(Sha256(verifier))},
                {"code_challenge_method", "S256"},
                {"login_hint", "Ada Quill"}};
    }

    /// The status and the redirect's query.
    std::pair<int, std::string> Authorize(const Fields& fields)
    {
        HttpRequest request = HttpRequest::Get(backend.Identity().Issuer() + "/authorize?" + FormOf(fields));
        // The redirect is the answer under test; if it were followed, the 302 and its Location
        // header would be lost.
        request.followRedirects = false;
        const HttpResponse response = Http::Fetch(std::move(request));
        const std::string location = response.headers.Find("Location").value_or("");
        // For "app:/cb?state=s1" the '?' is at 7, so the query starts at 8. Without a '?' npos + 1
        // wraps to 0 and the location comes back whole.
        return {response.status, location.substr(std::min(location.find('?') + 1, location.size()))};
    }

    // Empty when the redirect reports an error instead of a code. The match is at the start of a
    // piece, so "code=" within another value is not taken.
    std::string CodeOf(const std::string& query) const
    {
        for (const std::string& piece : Split(query, '&'))
            if (piece.starts_with("code="))
                return PercentDecode(piece.substr(5));
        return {};
    }

    Ref<JsonMap> Token(const Fields& fields)
    {
        return ParseJsonMap(Http::Fetch(HttpRequest::Post(backend.Identity().Issuer() + "/token", FormOf(fields),
                                                          {{"Content-Type", "application/x-www-form-urlencoded"}}))
                                .body);
    }

    // The default verifier fits the challenge in Authorization(); a test passes another one to
    // make the exchange fail.
    Fields Exchange(const std::string& code, std::string withVerifier = verifier) const
    {
        return {{"grant_type", "authorization_code"},
                {"client_id", StandInIdentity::sampleClientId},
                {"redirect_uri", StandInIdentity::sampleRedirectUri},
                {"code", code},
                {"code_verifier", std::move(withVerifier)}};
    }

    StandInBackend backend;
};

TEST_F(StandInIdentityChecks, AuthorizesOnlyTheSampleClientWithPkceAndEchoesTheState)
{
    // Replaces the value of a key that is already in the list. A new key would change nothing,
    // which is why "consent" is appended below.
    const auto with = [&](const std::string& key, const std::string& value) {
        Fields fields = Authorization();
        for (auto& field : fields)
            if (field.first == key)
                field.second = value;
        return fields;
    };
    // A wrong client or redirect address gets a plain 400, since a redirect would go to the very
    // address in doubt. Later errors travel in the redirect, together with the state.
    EXPECT_EQ(Authorize(with("client_id", "another")).first, 400);
    EXPECT_EQ(Authorize(with("redirect_uri", "evil:/oauth2redirect")).first, 400);
    EXPECT_EQ(Authorize(with("code_challenge_method", "plain")),
              std::pair(302, std::string("error=invalid_request&error_description=PKCE%20with%20S256%20is%20required"
                                         "&state=s1")));
    Fields refused = Authorization();
    refused.emplace_back("consent", "denied");
    EXPECT_EQ(Authorize(refused), std::pair(302, std::string("error=access_denied&state=s1")));

    const auto [status, query] = Authorize(Authorization());
    EXPECT_EQ(status, 302);
    EXPECT_TRUE(query.ends_with("&state=s1"));
    EXPECT_FALSE(CodeOf(query).empty());
}

TEST_F(StandInIdentityChecks, ACodeServesOnceWithItsVerifierWithinAMinute)
{
    const std::string code = CodeOf(Authorize(Authorization()).second);
    EXPECT_EQ(Token(Exchange(code, "another verifier"))->GetString("error"), "invalid_grant");
    EXPECT_EQ(Token(Exchange(code))->GetString("error"), "invalid_grant") << "Spent by the failed try";

    const std::string late = CodeOf(Authorize(Authorization()).second);
    // The code was issued before the skip, so it is 61 seconds old at the exchange, just past its
    // minute.
    backend.Skip(61);
    EXPECT_EQ(Token(Exchange(late))->GetString("error"), "invalid_grant");

    // Authorized after the skip, so the age of this code counts from the moved clock.
    const Ref<JsonMap> tokens = Token(Exchange(CodeOf(Authorize(Authorization()).second)));
    ASSERT_TRUE(tokens);
    const std::string idToken = tokens->GetString("id_token");
    EXPECT_TRUE(backend.Identity().IsValidIdToken(idToken, StandInIdentity::SubjectOf("Ada Quill")));
    // An ID token is header.payload.signature in base64url, so piece 1 holds the claims.
    const Ref<JsonMap> claims = ParseJsonMap(FromBase64Url(Split(idToken, '.')[1]).value_or(""));
    EXPECT_EQ(claims->GetString("nonce"), "n1");
    EXPECT_EQ(claims->GetInt("exp") - claims->GetInt("iat"), 3600);
    EXPECT_EQ(claims->GetInt("iat"), backend.NowInSeconds()) << "On the backend's clock";

    const Fields refresh{{"grant_type", "refresh_token"},
                         {"client_id", StandInIdentity::sampleClientId},
                         {"refresh_token", tokens->GetString("refresh_token")}};
    EXPECT_FALSE(Token(refresh)->GetString("id_token").empty());
    // Goes by the name that was sent as login_hint. The refresh token that worked just above is
    // refused from here on.
    backend.Identity().Revoke("Ada Quill");
    EXPECT_EQ(Token(refresh)->GetString("error"), "invalid_grant");
}

} // namespace
} // namespace fizzmere
