#include "accounts/apple/AppleAccount.h"
#include "accounts/apple/BrantocAppleSignin.h"
#include "accounts/apple/CredentialsMonitor.h"
#include "accounts/apple/PersistableStateHandler.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "core/crypto/Bytes.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/Fiber.h"
#include "platform/apple_sign_in/AppleAuthManager.h"
#include "runtime/prefs/LocalStorage.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/RecordingLog.h"

namespace fizzmere::accounts::apple {
namespace {

using platform::AppleAuthManagerStandIn;
using platform::AppleCredentialState;
using platform::AppleLoginAnswer;
using testing::HasSubstr;
using testing::Not;

// Lets a test raise the application's events by hand, above all the return to the foreground,
// which triggers a credential check.
class LifeCycle final : public foundation::IApplicationLifeCycleEvents
{
public:
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

/// The two modules, made as the boot makes them.
class AppleSigninTest : public EngineTest
{
protected:
    // The in-class initialisers have run before this body, so Make finds the phone, the manager
    // and the life cycle ready.
    AppleSigninTest() { Make(); }

    // The order follows the dependencies: the monitor needs the state, the sign-in needs both, and
    // the account needs the sign-in and the monitor. `loggedOut` isn't reset, so it counts on
    // across a second Make.
    void Make()
    {
        state = New<PersistableStateHandler>(PersistableStateHandler::StoredRecord());
        monitor = New<CredentialsMonitor>(authManager, state, *lifeCycle);
        monitor->StartMonitoring();
        signin = New<BrantocAppleSignin>(authManager, state, monitor);
        account = New<AppleAccount>(New<CommandFactory>(signin), signin, *monitor);
        account->AccountLoggedOut.Subscribe([this] { ++loggedOut; });
    }

    bool LogIn()
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(account->DoLogin(result));
        return result->value;
    }

    AppleAuthManagerStandIn& phone = AppleAuthManagerStandIn::Instance();
    Ref<platform::IAppleAuthManager> authManager{&phone};
    Ref<LifeCycle> lifeCycle = New<LifeCycle>();
    Ref<PersistableStateHandler> state;
    Ref<CredentialsMonitor> monitor;
    Ref<BrantocAppleSignin> signin;
    Ref<AppleAccount> account;
    Ref<RecordingLog> log = New<RecordingLog>();
    int loggedOut = 0;
};

TEST_F(AppleSigninTest, ApprovedLoginKeepsTheUserSealedAndChecksTheCredential)
{
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->GetUser());
    EXPECT_TRUE(account->IsAccountSupportedOnPlatform());

    ASSERT_TRUE(LogIn());
    const std::optional<ExternalUser> user = account->GetUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, phone.person.user);
    EXPECT_EQ(user->displayName, "Sample Player");
    EXPECT_EQ(user->firstName, "Sample");
    EXPECT_EQ(user->lastName, "");
    EXPECT_EQ(user->email, "sample.player@privaterelay.example");
    EXPECT_EQ(user->accessToken, ToBase64("sample-identity-token"));
    EXPECT_EQ(user->accountType, "apple");
    EXPECT_TRUE(account->IsSessionValid());
    EXPECT_THAT(log->text, HasSubstr("Native login success"));
    EXPECT_THAT(log->text, HasSubstr("Credential update completed"));
    // The user holds the token in Base64, so that is the form to search for here and in storage.
    EXPECT_THAT(log->text, Not(HasSubstr(ToBase64("sample-identity-token"))));

    // Reads the record beneath the state handler, as it lies in storage, where neither name nor
    // token may be legible.
    const std::string stored = New<runtime::PlayerPrefsSignedString>("AppleSynchronization", "Persistence")->Load();
    EXPECT_THAT(stored, Not(HasSubstr("Sample")));
    EXPECT_THAT(stored, Not(HasSubstr(ToBase64("sample-identity-token"))));

    // As after a restart.
    Make();
    ASSERT_TRUE(account->GetUser());
    EXPECT_EQ(account->GetUser()->displayName, "Sample Player");
    EXPECT_TRUE(account->IsSessionValid());
}

TEST_F(AppleSigninTest, ACredentialWithoutANameOrNoLongerAuthorizedStillLogsIn)
{
    phone.person.fullName.reset();
    phone.person.email.reset();
    // Set to valid beforehand, so that the false at the end must come from the check and not from
    // a starting value.
    state->SetCredentialValidity(true);
    const auto loggedIn = New<EnumeratorResult<bool>>();

    // The phone no longer authorizes the player by the time of the check, as after a transfer to another team.
    phone.answer = AppleLoginAnswer::Hold;
    const auto fiber = New<Fiber>(account->DoLogin(loggedIn));
    Step();
    ASSERT_TRUE(phone.AnswerHeld(AppleLoginAnswer::Approve));
    phone.SetCredentialState(phone.person.user, AppleCredentialState::Transferred);
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));

    EXPECT_TRUE(loggedIn->value);
    const std::optional<AppleUser> user = signin->GetAppleUser();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->displayName);
    EXPECT_FALSE(user->firstName);
    EXPECT_FALSE(user->email);
    // The check costs the player the session, not the stored user, and the login itself still
    // counts as a success.
    EXPECT_TRUE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
}

TEST_F(AppleSigninTest, AFailedLoginChangesNothing)
{
    struct Case
    {
        AppleLoginAnswer answer;
        std::string error;
    };
    for (const Case& failure : {Case{AppleLoginAnswer::Cancel, "The user canceled the authorization."},
                                Case{AppleLoginAnswer::OtherCredential, "Failed logging in"}})
    {
        // The setting lasts for both logins of the round: the one through the sign-in shows the
        // error itself, while the one through the account returns only a bool and logs the error.
        phone.answer = failure.answer;
        const auto login = New<EnumeratorResult<LoginResult>>();
        RunToEnd(signin->Login(login));
        EXPECT_EQ(login->value.error, failure.error);
        EXPECT_FALSE(login->value.appleUser);

        EXPECT_FALSE(LogIn());
        EXPECT_THAT(log->text, HasSubstr("Native login failed: " + failure.error));
        EXPECT_FALSE(account->HasValidUser());
        EXPECT_FALSE(New<runtime::PlayerPrefsSignedString>("AppleSynchronization", "Persistence")->Exists());
        // A failed login has to switch the callback back on, or a later revocation would go
        // unnoticed.
        EXPECT_TRUE(phone.HasRevokedCallback());
    }
}

TEST_F(AppleSigninTest, TheRevokedCallbackIsOffDuringALoginAndBackAfterItAlsoWhenTerminated)
{
    phone.answer = AppleLoginAnswer::Hold;
    auto fiber = New<Fiber>(signin->Login(New<EnumeratorResult<LoginResult>>()));
    // Several frames pass with the answer held, so the callback is seen to stay off for as long as
    // the login waits.
    Step(3);
    EXPECT_FALSE(phone.HasRevokedCallback());
    // Termination skips the rest of the login, so the callback can only come back through the
    // routine's cleanup.
    fiber->Terminate();
    EXPECT_TRUE(phone.HasRevokedCallback());

    fiber = New<Fiber>(signin->Login(New<EnumeratorResult<LoginResult>>()));
    Step();
    EXPECT_FALSE(phone.HasRevokedCallback());
    ASSERT_TRUE(phone.AnswerHeld(AppleLoginAnswer::Approve));
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    EXPECT_TRUE(phone.HasRevokedCallback());
    EXPECT_TRUE(account->IsSessionValid());
}

TEST_F(AppleSigninTest, ARevokedCredentialForgetsThePlayerAndSaysSoOnce)
{
    ASSERT_TRUE(LogIn());
    phone.Revoke(phone.person.user, "Revoked in the settings");
    Step(2);
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
    EXPECT_THAT(log->text, HasSubstr("Apple credentials revoked. Running logout. Message: Revoked in the settings"));
    // Built again from storage, the modules still know no player, so the revocation reached the
    // stored record too.
    Make();
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
}

TEST_F(AppleSigninTest, TheForegroundChecksTheCredentialOfAStoredPlayerOnly)
{
    lifeCycle->ApplicationWillEnterForeground.Raise();
    Step(3);
    EXPECT_THAT(log->text, Not(HasSubstr("Updating credentials")));

    ASSERT_TRUE(LogIn());
    // A check that fails says nothing about the credential, so the last known state stands and the
    // session remains valid.
    phone.failNextCredentialState = platform::AppleError{.code = 1000, .localizedDescription = "No network"};
    lifeCycle->ApplicationWillEnterForeground.Raise();
    Step(3);
    EXPECT_THAT(log->text, HasSubstr("Credential update failed: No network"));
    EXPECT_TRUE(account->IsSessionValid());

    phone.SetCredentialState(phone.person.user, AppleCredentialState::NotFound);
    // Raised twice with no frame in between; the outcome has to be that of a single check.
    lifeCycle->ApplicationWillEnterForeground.Raise();
    lifeCycle->ApplicationWillEnterForeground.Raise();
    Step(3);
    EXPECT_FALSE(account->IsSessionValid());
    // NotFound ends the session but keeps the user and raises no logout, whereas a revocation does
    // all three.
    EXPECT_TRUE(account->HasValidUser());
    EXPECT_EQ(loggedOut, 0);
}

TEST_F(AppleSigninTest, LogoutStaysOnThisDeviceAndHasNoFriends)
{
    ASSERT_TRUE(LogIn());
    const auto result = New<EnumeratorResult<bool>>();
    RunToEnd(account->DoLogout({.logoutEverywhere = true}, result));
    EXPECT_TRUE(result->value);
    EXPECT_THAT(log->text,
                HasSubstr("Apple does not support \"Logout Everywhere\", logging out from this device only"));
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
    // The one login is that from the start of the test; logging out must not ask the phone for
    // another.
    EXPECT_EQ(phone.LoginsStarted(), 1);

    EXPECT_TRUE(account->GetFriendsUsers().empty());
    EXPECT_TRUE(account->GetFriendsUsers().empty());
    EXPECT_THAT(log->text, HasSubstr("This external platform does not support friends"));
}

TEST(AppleSigninSupport, NeedsAMajorVersionAbove12)
{
    // The part before the first dot decides, and a missing dot is fine. 99999999999 is beyond a
    // 32-bit integer, whose maximum is 2147483647, and must still count as above 12.
    for (const std::string_view version : {"13.0", "17.4.1", "13", "99999999999.1"})
        EXPECT_TRUE(AppleSigninSupport::IsVersionSupported(version)) << version;
    // 12.5 fails because its major part, 12, is not above 12. The others after 9.0 don't begin
    // with a digit, so they have no major part, even where 13 follows.
    for (const std::string_view version : {"12.5", "9.0", "", ".13", "beta.14", "x13.0"})
        EXPECT_FALSE(AppleSigninSupport::IsVersionSupported(version)) << version;
}

using AppleInTheGame = BootedGameTest;

TEST_F(AppleInTheGame, IsNotRegisteredOnThisPhone)
{
    BootGame();
    // The account type is missing from the repository even though the sign-in module calls the
    // platform supported, so the second answer can't stand in for the first.
    for (const Ref<IExternalAccount>& registered : Built<IExternalAccountRepository>()->GetRegisteredAccountTypes())
        EXPECT_NE(registered->AccountType(), "apple");
    EXPECT_TRUE(Built<IAppleSignin>()->IsPlatformSupported());
}

TEST_F(AppleInTheGame, WhereSupportedARevokedCredentialLogsTheAccountOutOnce)
{
    // Set before the boot, because the boot decides which account types get registered.
    AppleAuthManagerStandIn::Instance().isSupported = true;
    BootGame();
    const Ref<IExternalAccountRepository> repository = Built<IExternalAccountRepository>();
    EXPECT_TRUE(repository->IsAccountTypeSupported("apple"));
    std::vector<std::string> loggedOut;
    repository->AccountLoggedOut.Subscribe([&](const std::string& type) { loggedOut.push_back(type); });

    // Logs in through the sign-in module directly; the revocation must still reach the repository
    // as a logout of the account.
    RunToEnd(Built<IAppleSignin>()->Login(New<EnumeratorResult<LoginResult>>()));
    ASSERT_TRUE(Built<IAppleSignin>()->HasValidCredentials());
    AppleAuthManagerStandIn::Instance().Revoke(AppleAuthManagerStandIn::Instance().person.user, "Revoked");
    Step(3);
    // Comparing the whole list also catches a second notice for the same revocation.
    EXPECT_EQ(loggedOut, std::vector<std::string>{"apple"});
    EXPECT_FALSE(Built<IAppleSignin>()->GetAppleUser());
}

} // namespace
} // namespace fizzmere::accounts::apple
