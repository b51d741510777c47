/*
 * Runs the sign-in made by GoogleSigninSdkFactory against the platform's GoogleSignInSdk and
 * compares results, states and log lines. The fixture takes the SDK's default instance and then
 * creates the sign-in, which already sets the SDK's configuration. A test picks the SDK's next
 * outcome through fields of that shared object, runs a login, refresh or logout to its end, and
 * reads what came of it from an EnumeratorResult.
 */
#include "platform/google_sign_in/GoogleSignInSdk.h"

#include "accounts/google/GoogleSigninSdkFactory.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/Activity.h"
#include "platform/google_sign_in/GoogleSignInDispatcher.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::accounts {
namespace {

using platform::GoogleSignInOutcome;
using platform::GoogleSignInStatusCode;
using testing::HasSubstr;
using testing::Not;

// Members are initialised in their declared order and before the constructor's body, so the SDK
// instance and the sign-in exist by the time the dispatcher is switched on.
class GoogleSigninSdkTest : public EngineTest
{
protected:
    GoogleSigninSdkTest() { platform::GoogleSignInDispatcher::SwitchOn(); }

    GoogleLoginResult LogIn()
    {
        // The routine yields frames and so cannot return its value directly; it fills this shared
        // object, which is read once RunToEnd is through.
        const auto result = New<EnumeratorResult<GoogleLoginResult>>();
        RunToEnd(signin->Login(result));
        return result->value;
    }

    GoogleRefreshResult Refresh()
    {
        const auto result = New<EnumeratorResult<GoogleRefreshResult>>();
        RunToEnd(signin->RefreshLogin(result));
        return result->value;
    }

    Ref<platform::GoogleSignInSdk> sdk = platform::GoogleSignInSdk::DefaultInstance();
    Ref<IGoogleSignin> signin = GoogleSigninSdkFactory::Create(
        {.webClientId = "1234-sample.apps.example", .scopes = "openid email profile", .openIdUrl = ""});
    Ref<RecordingLog> log = New<RecordingLog>();
};

TEST_F(GoogleSigninSdkTest, AsksForTheEmailTheIdTokenAndTheProfileOfTheWebClient)
{
    // No login has run here, so these values are in place as soon as the sign-in is created. The
    // scopes given to the factory do not turn up in additionalScopes; the three request flags
    // cover them.
    const platform::GoogleSignInConfiguration& configuration = sdk->Configuration();
    EXPECT_EQ(configuration.webClientId, "1234-sample.apps.example");
    EXPECT_TRUE(configuration.requestEmail);
    EXPECT_TRUE(configuration.requestIdToken);
    EXPECT_TRUE(configuration.requestProfile);
    EXPECT_FALSE(configuration.requestAuthCode);
    EXPECT_FALSE(configuration.forceTokenRefresh);
    EXPECT_FALSE(configuration.useGameSignIn);
    EXPECT_FALSE(configuration.hidePopups);
    EXPECT_FALSE(configuration.accountName);
    EXPECT_TRUE(configuration.additionalScopes.empty());
}

TEST_F(GoogleSigninSdkTest, TheChooserCoversTheGameUntilThePlayerHasChosen)
{
    // The person has a picture here, and the user that comes out of the login still has an empty
    // pictureUrl. Without a picture to give, that check would prove nothing.
    sdk->person.imageUrl = "https://pictures.example/sample.png";
    // Holding keeps the sign-in pending, so the game stays covered and the fiber waits until
    // ReleaseHeld lets the answer through.
    sdk->holdsSignIns = true;
    const auto result = New<EnumeratorResult<GoogleLoginResult>>();
    const auto fiber = New<Fiber>(signin->Login(result));
    Step(5);
    EXPECT_TRUE(platform::Activity::IsCovered());
    EXPECT_FALSE(fiber->IsTerminated());

    sdk->ReleaseHeld();
    // The end of the fiber and the lifting of the cover are awaited together, since they need not
    // fall in the same step.
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated() && !platform::Activity::IsCovered(); }));
    ASSERT_TRUE(result->value.success);
    EXPECT_FALSE(result->value.error);
    ASSERT_TRUE(result->value.googleUser);
    const GoogleUser& user = *result->value.googleUser;
    EXPECT_EQ(user.id, sdk->person.userId);
    EXPECT_EQ(user.email, sdk->person.email);
    // The field accessToken carries the ID token, and the log check below makes sure that this
    // token is not written out.
    EXPECT_EQ(user.accessToken, sdk->person.idToken);
    EXPECT_EQ(user.displayName, "Sample Player");
    EXPECT_EQ(user.firstName, "Sample");
    EXPECT_EQ(user.lastName, "Player");
    EXPECT_EQ(user.pictureUrl, "");
    EXPECT_THAT(log->text, HasSubstr("Login started..."));
    EXPECT_THAT(log->text, Not(HasSubstr(sdk->person.idToken)));
}

TEST_F(GoogleSigninSdkTest, AFailedLoginGivesNoUserAndTheReason)
{
    struct Case
    {
        GoogleSignInOutcome outcome;
        std::string error;
        std::string logLine;
    };
    // With a status, the error is the bare message and the log line adds the status's name.
    // Without one, the message is again the error, and the log puts an exception prefix before it.
    // Cancelling has a fixed text for each.
    const std::vector<Case> cases{
        {GoogleSignInOutcome::Canceled(), "cancelled", "Login Cancelled by user"},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::NetworkError, "No route to host"), "No route to host",
         "Login Error - StatusCode: \"NetworkError\" Message:\"No route to host\""},
        {GoogleSignInOutcome::FailedWithoutStatus("The sign-in broke down"), "The sign-in broke down",
         "Login Error - Got Unexpected Exception:The sign-in broke down"},
    };
    for (const Case& failure : cases)
    {
        sdk->nextSignIn = failure.outcome;
        const GoogleLoginResult result = LogIn();
        EXPECT_FALSE(result.success) << failure.error;
        EXPECT_EQ(result.error, failure.error);
        EXPECT_FALSE(result.googleUser) << failure.error;
        // The log is not emptied between the cases, so this check depends on the three log lines
        // being different.
        EXPECT_THAT(log->text, HasSubstr(failure.logLine));
        // The cover may outlast the login's routine, so one step passes before it is checked.
        Step();
        EXPECT_FALSE(platform::Activity::IsCovered());
    }
    EXPECT_FALSE(sdk->SignedInUser());
}

TEST_F(GoogleSigninSdkTest, ARefreshGivesTheSignedInUserOrTellsWhyNot)
{
    // A refresh with nobody signed in comes out as Revoked, as the logout test shows, so a login
    // goes first.
    ASSERT_TRUE(LogIn().success);
    const GoogleRefreshResult refreshed = Refresh();
    EXPECT_TRUE(refreshed.success);
    EXPECT_EQ(refreshed.refreshState, GoogleRefreshState::Refreshed);
    ASSERT_TRUE(refreshed.googleUser);
    EXPECT_EQ(refreshed.googleUser->id, sdk->person.userId);

    struct Case
    {
        GoogleSignInOutcome outcome;
        // Empty when the refresh fails without giving a reason, as for InternalError and
        // DeveloperError.
        std::optional<std::string> error;
        GoogleRefreshState state;
    };
    // InvalidAccount is the one status in this table that means Revoked; the other failures do not
    // show that the grant is gone and give Unknown. Where a status gives a text, its name and the
    // message are joined, so NetworkError with "Offline" becomes "NetworkError Offline", while a
    // login reports the message alone.
    const std::vector<Case> cases{
        {GoogleSignInOutcome::Canceled(), "cancelled", GoogleRefreshState::Unknown},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::InvalidAccount, "Gone"), "invalid_grant",
         GoogleRefreshState::Revoked},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::NetworkError, "Offline"), "NetworkError Offline",
         GoogleRefreshState::Unknown},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::Timeout, "Too slow"), "Timeout Too slow",
         GoogleRefreshState::Unknown},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::Error, "Odd"), "Error Odd", GoogleRefreshState::Unknown},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::InternalError, "Inside"), std::nullopt,
         GoogleRefreshState::Unknown},
        {GoogleSignInOutcome::Failed(GoogleSignInStatusCode::DeveloperError, "Bad key"), std::nullopt,
         GoogleRefreshState::Unknown},
        {GoogleSignInOutcome::FailedWithoutStatus("Broke down"), "Broke down", GoogleRefreshState::Unknown},
    };
    for (const Case& failure : cases)
    {
        sdk->nextSilentSignIn = failure.outcome;
        const GoogleRefreshResult result = Refresh();
        EXPECT_FALSE(result.success) << failure.error.value_or("none");
        EXPECT_EQ(result.error, failure.error);
        EXPECT_EQ(result.refreshState, failure.state) << failure.error.value_or("none");
        EXPECT_FALSE(result.googleUser) << failure.error.value_or("none");
    }
    EXPECT_THAT(log->text, HasSubstr("Login Error - Invalid Account"));
    EXPECT_THAT(log->text, HasSubstr("Login Error - Network error"));
    EXPECT_THAT(log->text, HasSubstr("Login Error - StatusCode: \"Error\" Message:\"Odd\""));
    // The InternalError case stays out of the log as well as out of the error.
    EXPECT_THAT(log->text, Not(HasSubstr("Inside")));
}

TEST_F(GoogleSigninSdkTest, LogoutDisconnectsOnlyWhenLoggingOutEverywhere)
{
    ASSERT_TRUE(LogIn().success);
    const auto result = New<EnumeratorResult<GoogleLogoutResult>>();
    // A count of 0 means that the logout ended without waiting for a further step.
    EXPECT_EQ(RunToEnd(signin->Logout({.logoutEverywhere = false}, result)), 0);
    EXPECT_TRUE(result->value.success);
    EXPECT_EQ(sdk->SignOuts(), 1);
    EXPECT_EQ(sdk->Disconnects(), 0);
    // No outcome was chosen for this silent sign-in; the sign-out alone turns the refresh into
    // Revoked.
    EXPECT_EQ(Refresh().refreshState, GoogleRefreshState::Revoked);

    // Logging out everywhere signs out as well as disconnecting: sign-outs go from 1 to 2 and
    // disconnects from 0 to 1, although the player is signed out already.
    EXPECT_EQ(RunToEnd(signin->Logout({.logoutEverywhere = true}, New<EnumeratorResult<GoogleLogoutResult>>())), 0);
    EXPECT_EQ(sdk->SignOuts(), 2);
    EXPECT_EQ(sdk->Disconnects(), 1);
}

} // namespace
} // namespace fizzmere::accounts
