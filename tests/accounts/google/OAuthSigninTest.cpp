/*
 * Drives the OAuth sign-in through chooser, token exchange, refresh and logout, with
 * StandInBackend answering the token requests. The authorization state lives both in the
 * OAuthPlugin singleton and in AuthenticationStorage. A login fills the two, a newly made sign-in
 * hands the stored state back to the plugin, and a logout clears both. A refresh needs the tokens
 * of an earlier login, so the tests that expect one to succeed log in first.
 */
#include "accounts/google/OAuthSignin.h"

#include "accounts/google/AuthenticationState.h"
#include "accounts/google/GoogleSignin.h"
#include "core/json/JsonText.h"
#include "engine/settings/Settings.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/Activity.h"
#include "platform/oauth/OAuthPlugin.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/StoredBytes.h"

namespace fizzmere::accounts {
namespace {

using platform::AccountChoice;
using platform::OAuthPlugin;
using testing::HasSubstr;
using testing::Not;

constexpr const char* tokenPath = "/identity/token";

class OAuthSignins : public EngineTest
{
protected:
    // With synchronous callbacks a plugin call has its answer when it returns, so logins finish
    // without stepping. Setting this in the constructor also resets the shared plugin after a test
    // that switched it off.
    OAuthSignins() { plugin.SetSynchronousCallbacks(true); }

    // Default arguments are evaluated at each call, so the issuer follows the settings in force
    // when the sign-in is made.
    static Ref<IGoogleSignin> Make(std::string issuer = Settings::Get("GOOGLE_OPENID_URL"))
    {
        return GoogleSigninFactory::Create(
            {.webClientId = WebClientId::Get(), .scopes = "openid email profile", .openIdUrl = std::move(issuer)});
    }

    static GoogleLoginResult Login(const Ref<IGoogleSignin>& signin)
    {
        const auto result = New<EnumeratorResult<GoogleLoginResult>>();
        RunToEnd(signin->Login(result));
        return result->value;
    }

    static GoogleRefreshResult Refresh(const Ref<IGoogleSignin>& signin)
    {
        const auto result = New<EnumeratorResult<GoogleRefreshResult>>();
        RunToEnd(signin->RefreshLogin(result));
        return result->value;
    }

    // The answer holds for more than one login: a single call for "Ada Quill" serves two of them
    // in the first fixture test.
    void Answer(AccountChoice choice, std::string person = "Sample Player")
    {
        plugin.SetNextAnswer({choice, std::move(person)});
    }

    static std::string StoredText()
    {
        // Preferences are written out first, so that the bytes include changes still waiting in
        // memory.
        runtime::VelmoraPlayerPrefs::WriteNow();
        return StoredBytes();
    }

    StandInBackend backend;
    OAuthPlugin& plugin = OAuthPlugin::Instance();
};

TEST(OAuthSigninRedirect, ReversesTheClientIdsPartsAndKeepsEmptyOnes)
{
    // The first pair fixes the element type, to which the braces after it are converted. "x..y"
    // splits into "x", an empty part and "y" and turns into "y..x"; dropping the empty part would
    // give "y.x".
    for (const auto& [clientId, redirect] : {std::pair("a.b.c", "c.b.a:/oauth2redirect"),
                                             {"abc", "abc:/oauth2redirect"},
                                             {"x..y", "y..x:/oauth2redirect"}})
        EXPECT_EQ(OAuthSignin::GetRedirectUrl(clientId), redirect);
    EXPECT_EQ(OAuthSignin::GetRedirectUrl(StandInIdentity::sampleClientId), StandInIdentity::sampleRedirectUri);
}

TEST_F(OAuthSignins, ALoginSignsTheChosenPersonInWithATokenThatTheBackendTakesAndStoresItSealed)
{
    EXPECT_EQ(WebClientId::Get(), StandInIdentity::sampleClientId);
    const auto log = New<RecordingLog>();
    const auto signin = Make();
    Answer(AccountChoice::Approve, "Ada Quill");
    // This run checks the number of steps and drops its result; the login below runs again to get
    // one to look at.
    EXPECT_EQ(RunToEnd(signin->Login(New<EnumeratorResult<GoogleLoginResult>>())), 0)
        << "Synchronous callbacks end the waits in the same step";

    const GoogleLoginResult result = Login(signin);
    ASSERT_TRUE(result.success) << result.error.value_or("");
    EXPECT_FALSE(result.error);
    ASSERT_TRUE(result.googleUser);
    const GoogleUser& user = *result.googleUser;
    EXPECT_EQ(user.id, StandInIdentity::SubjectOf("Ada Quill"));
    EXPECT_EQ(user.displayName, "Ada Quill");
    EXPECT_EQ(user.firstName, "Ada");
    EXPECT_EQ(user.lastName, "Quill");
    EXPECT_EQ(user.email, "ada.quill@example.test");
    EXPECT_TRUE(user.pictureUrl.empty());
    // The backend's own identity service judges the token against the user's ID, so one that
    // merely looks right would not pass.
    EXPECT_TRUE(backend.Identity().IsValidIdToken(user.accessToken, user.id));

    EXPECT_THAT(log->text, HasSubstr("Token exchange success"));
    EXPECT_THAT(log->text, Not(HasSubstr(user.accessToken)));
    const std::string stored = StoredText();
    // Neither the token nor the key "refreshToken" may be readable in the stored bytes. The
    // storage checks below show that a state with a token response is there, so the absence does
    // not come from an empty store.
    EXPECT_THAT(stored, Not(HasSubstr(user.accessToken)));
    EXPECT_THAT(stored, Not(HasSubstr("refreshToken")));
    ASSERT_TRUE(AuthenticationStorage().GetState());
    EXPECT_TRUE(AuthenticationStorage().GetState()->mLastTokenResponse);
}

TEST_F(OAuthSignins, AChooserThatIsCancelledOrRefusedSignsNobodyInEvenAfterAnEarlierLogin)
{
    const auto signin = Make();
    // The earlier login leaves a good token response behind, which must not be taken for the
    // outcome of a later chooser that gave none.
    ASSERT_TRUE(Login(signin).success);
    for (const auto& [choice, error] :
         {std::pair(AccountChoice::Cancel, "User cancelled flow"), {AccountChoice::Refuse, "access_denied"}})
    {
        Answer(choice);
        // Taken right before the login, because the total includes the exchanges of earlier ones.
        const int exchanges = plugin.Exchanges();
        const GoogleLoginResult result = Login(signin);
        EXPECT_FALSE(result.success) << error;
        EXPECT_EQ(result.error, error);
        EXPECT_FALSE(result.googleUser) << error;
        EXPECT_EQ(plugin.Exchanges(), exchanges) << "No exchange after " << error;
    }
}

// The code that the chooser's answer gives lives a minute of the provider's clock, so whoever moves that clock must
// know when one waits for its exchange.
TEST_F(OAuthSignins, ASignInIsUnderWayFromTheAnswerUntilItsCodeIsExchangedOrRefused)
{
    const auto signin = Make();
    ASSERT_TRUE(Login(signin).success);
    EXPECT_FALSE(plugin.IsSigningIn());

    // The plugin is called directly so that the test can look between the answer and the exchange.
    // The callback has nothing to do, since the state is read from the plugin after each call.
    const auto nothing = [] {};
    plugin.PerformAuthentication(nothing);
    EXPECT_TRUE(plugin.IsSigningIn()) << "The code waits for its exchange";
    plugin.PerformTokenExchange(nothing);
    EXPECT_FALSE(plugin.IsSigningIn());

    plugin.PerformAuthentication(nothing);
    // One second more than the code's 60, so the exchange comes just too late.
    backend.Skip(61);
    plugin.PerformTokenExchange(nothing);
    EXPECT_FALSE(plugin.IsSigningIn()) << "The late exchange was refused";
    EXPECT_EQ(Login(signin).error, std::nullopt) << "A new answer gives a new code";

    // A chooser that gives no code leaves nothing to exchange, so the sign-in is over at once.
    for (const AccountChoice choice : {AccountChoice::Cancel, AccountChoice::Refuse})
    {
        Answer(choice);
        plugin.PerformAuthentication(nothing);
        EXPECT_FALSE(plugin.IsSigningIn());
    }
}

TEST_F(OAuthSignins, ARefreshTellsRefreshedRevokedAndUnknownFromTheErrorRecord)
{
    const auto signin = Make();
    const GoogleLoginResult login = Login(signin);
    ASSERT_TRUE(login.success);

    // Two minutes pass for the backend, and the refresh must then bring a token other than the
    // login's; handing back the old one would fail below.
    backend.Skip(120);
    const GoogleRefreshResult refreshed = Refresh(signin);
    EXPECT_TRUE(refreshed.success);
    EXPECT_EQ(refreshed.refreshState, GoogleRefreshState::Refreshed);
    ASSERT_TRUE(refreshed.googleUser);
    EXPECT_NE(refreshed.googleUser->accessToken, login.googleUser->accessToken);

    // The earlier token response stays stored through each failure; only the error record tells.
    for (const auto fault : {StandInBackend::Fault::ConnectionError, StandInBackend::Fault::Http500})
    {
        // The fault is meant for the next call on this path, so it is set anew for each refresh. A
        // lost connection or a server error says nothing about the grant, hence Unknown.
        backend.FailNext(tokenPath, fault);
        const GoogleRefreshResult failed = Refresh(signin);
        EXPECT_FALSE(failed.success);
        EXPECT_EQ(failed.refreshState, GoogleRefreshState::Unknown);
        EXPECT_TRUE(failed.error);
    }

    // Comes after the passing faults, because the grant is gone from here on.
    backend.Identity().Revoke();
    const GoogleRefreshResult revoked = Refresh(signin);
    EXPECT_FALSE(revoked.success);
    EXPECT_EQ(revoked.refreshState, GoogleRefreshState::Revoked);
    EXPECT_EQ(revoked.error, "invalid_grant");
}

TEST_F(OAuthSignins, ATokenThatDoesNotHoldIsRefused)
{
    const auto signin = Make();
    // Without the refresh token of this login, the refresh would stop at "No refresh token" before
    // an ID token could be judged.
    ASSERT_TRUE(Login(signin).success);
    // Signed below like a good token with the audience as its one wrong claim, so the signature is
    // not what gets it refused.
    const auto foreign = backend.Identity().ClaimsFor("Sample Player");
    foreign->Set("aud", "someone-else");
    const auto expired = backend.Identity().ClaimsFor("Sample Player");
    expired->Set("exp", backend.NowInSeconds() - 120);
    std::string tampered = backend.Identity().Sign(*backend.Identity().ClaimsFor("Sample Player"));
    // Changes the fifth character from the end, which lies in the signature: 'A' becomes 'B' and
    // anything else becomes 'A', so the token differs in either case. The last character would not
    // do as well, because base64url can leave some of its bits unused and the decoded signature
    // might stay the same.
    tampered[tampered.size() - 5] = tampered[tampered.size() - 5] == 'A' ? 'B' : 'A';

    for (const std::string& token :
         {backend.Identity().Sign(*foreign), backend.Identity().Sign(*expired), tampered, std::string("a.b.c")})
    {
        // The rest of the answer is well formed, so the ID token is the part that fails.
        backend.AnswerNext(tokenPath,
                           WriteJson(JsonMap::Of({{"id_token", token}, {"access_token", "x"}, {"expires_in", 60}})));
        const GoogleRefreshResult result = Refresh(signin);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.refreshState, GoogleRefreshState::Unknown);
        EXPECT_EQ(result.error, "ID token validation error");
    }
}

TEST_F(OAuthSignins, WithoutAnIssuerNothingIsAuthorized)
{
    // Must exist before Make, since the failed initialisation is logged while the sign-in is
    // created.
    const auto log = New<RecordingLog>();
    const auto signin = Make("");
    EXPECT_THAT(log->text, HasSubstr("Sdk initialization failed"));

    const GoogleLoginResult login = Login(signin);
    EXPECT_FALSE(login.success);
    EXPECT_EQ(login.error, "Failed initializing SDK");
    // The login gives up before the plugin is asked to open a chooser, and the refresh below
    // likewise ends before it reaches the plugin.
    EXPECT_EQ(plugin.Authentications(), 0);

    const GoogleRefreshResult refresh = Refresh(signin);
    EXPECT_EQ(refresh.error, "No refresh token");
    EXPECT_EQ(refresh.refreshState, GoogleRefreshState::Unknown);
    EXPECT_EQ(plugin.Refreshes(), 0);
}

TEST_F(OAuthSignins, TheStoredStateIsHandedToThePluginWhenTheNextSigninIsMade)
{
    ASSERT_TRUE(Login(Make()).success);
    // The plugin is a singleton and would still hold the state of the login above. Emptying it
    // makes sure that what is found after the next Make came from storage.
    plugin.SetAuthorizationObject(std::nullopt);

    const auto signin = Make();
    ASSERT_TRUE(plugin.GetAuthorizationObject());
    EXPECT_EQ(Refresh(signin).refreshState, GoogleRefreshState::Refreshed);

    const auto result = New<EnumeratorResult<GoogleLogoutResult>>();
    RunToEnd(signin->Logout({.logoutEverywhere = false}, result));
    EXPECT_TRUE(result->value.success);
    // Even a logout that is not everywhere clears both places; a state left in storage would be
    // handed to the plugin again by the next sign-in.
    EXPECT_FALSE(plugin.GetAuthorizationObject());
    EXPECT_FALSE(AuthenticationStorage().GetState());
    EXPECT_EQ(Refresh(signin).error, "No refresh token");
}

TEST_F(OAuthSignins, OnlyTheKnownKeysOfAPluginStateAreKept)
{
    const auto signin = Make();
    ASSERT_TRUE(Login(signin).success);
    const Ref<JsonMap> state = ParseJsonMap(*plugin.GetAuthorizationObject());
    state->Set("mLastRegistrationResponse", JsonMap::Of({{"client_id", "x"}}));
    // The kept form spells this key additional_parameters, so the camel-case one is dropped with
    // its content rather than translated, and the known one comes out empty.
    state->GetMap("mLastTokenResponse")->Set("additionalParameters", JsonMap::Of({{"kept", "no"}}));
    plugin.SetAuthorizationObject(WriteJson(state));
    EXPECT_EQ(Refresh(signin).refreshState, GoogleRefreshState::Refreshed);

    const std::string pulled = *plugin.GetAuthorizationObject();
    EXPECT_THAT(pulled, Not(HasSubstr("mLastRegistrationResponse")));
    EXPECT_THAT(pulled, Not(HasSubstr("kept")));
    EXPECT_THAT(pulled, HasSubstr(R"("additional_parameters":{})"));

    // A member of the wrong kind is dropped too.
    plugin.SetAuthorizationObject(R"({"mLastTokenResponse": "broken"})");
    // A string where a map belongs counts as no token response, so there is nothing to refresh
    // with, yet the state itself remains stored.
    EXPECT_EQ(Refresh(signin).refreshState, GoogleRefreshState::Unknown);
    ASSERT_TRUE(AuthenticationStorage().GetState());
    EXPECT_FALSE(AuthenticationStorage().GetState()->mLastTokenResponse);
}

TEST_F(OAuthSignins, ThePluginCallsBackFromAWorkerAndCoversTheGameWhileTheChooserIsOpen)
{
    // Undoes the fixture's setting, so that the login spans several steps and the cover can be
    // seen between them.
    plugin.SetSynchronousCallbacks(false);
    const auto signin = Make();
    const auto result = New<EnumeratorResult<GoogleLoginResult>>();
    const auto fiber = New<Fiber>(signin->Login(result));
    // Waiting for the cover before the end proves that it was there; a login that ended without
    // covering the game would fail here.
    ASSERT_TRUE(StepUntil([] { return platform::Activity::IsCovered(); }));
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_FALSE(platform::Activity::IsCovered());
    EXPECT_TRUE(result->value.success) << result->value.error.value_or("");
}

} // namespace
} // namespace fizzmere::accounts
