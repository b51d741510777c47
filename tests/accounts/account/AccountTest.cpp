/*
 * Runs the account system of a booted game against a scripted backend and a test provider, and
 * checks logins, logouts, switches between providers, deletions and lost sessions. The fixture
 * notes each account event as a short word in `events`, so a test can assert which events came and
 * in what order. Account operations run over several frames and write their outcome into a result
 * object; the helpers run them to the end and return its value. A test boots first, through Boot
 * or a helper built on it, because the account and the analytics recorder exist only after that.
 */
#include "accounts/account/Account.h"

#include "accounts/account/LogoutNotification.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/KeyValueStore.h"
#include "foundation/fibers/Fiber.h"
#include "platform/device/Device.h"
#include "popups/dialogs/MessageBoxView.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/ViewTest.h"
#include "ui/shared/SpinnerViewController.h"

namespace fizzmere::accounts {

namespace {

using namespace testing;
using enum LogoutNotificationDTO::LogoutType;

const std::string registerUser = "/users/v4/create-or-update";
// The two logout paths show who asked: a plain LogOut() calls this one, while a logout forced by
// return code -10 calls the one for the current device.
const std::string logoutEverywhere = "/users/v1/logout-from-device";
const std::string logoutHere = "/users/v1/logout-from-current-device";
const std::string deleteUser = "/users/v2/delete";
const std::string getFriends = "/game/v1/user-settings/get-friends";

struct Accounts : OnlineGameTest
{
    void Boot()
    {
        // Scripted before the boot so that the first download already finds this friend. The
        // account type and secret are in the answer so that a test can check that they are
        // dropped.
        backend.Script(getFriends,
                       R"({"friends": [{"_id": "f", "externalId": "x", "accountType": "google", "authSecret": "s"}],
                                       "settings": [{"_id": "document", "userId": "f", "version": 3}]})");
        BootOnline();
        // Needs the built analytics service, so it can't come before BootOnline. The subscriptions
        // below also start here, which keeps events of the boot itself out of `events`.
        analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
        const auto account = TheAccount();
        account->LoggedIn.Subscribe([this] { events.push_back("in"); });
        account->LoggedOut.Subscribe([this] { events.push_back("out"); });
        account->UserDeleted.Subscribe([this] { events.push_back("deleted"); });
        account->UserUpdated.Subscribe([this](const CloudUser&) { events.push_back("updated"); });
        // The event carries an optional user: a login gives "user", and clearing the user gives
        // "no user".
        account->UserChanged.Subscribe([this](const auto& user) { events.push_back(user ? "user" : "no user"); });
    }

    void BootLoggedIn()
    {
        Boot();
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(LogIn());
        // Frames run on before the clearing, so that events and requests trailing behind the login
        // are dropped too.
        StepSeconds(1);
        events.clear();
        backend.ClearCalls();
    }

    // Writes straight into storage, so it has to run before the boot that reads it.
    static void StoreFacebookUser()
    {
        New<runtime::PlayerPrefsSignedString>("FacebookSyncronization", "PersistedStateKey")
            ->Save(R"({"cachedMe": {"id": "fb-ada", "name": "Ada"}, "cachedFriends": []})");
    }

    /// As an earlier version left it: not encrypted. Without `registeredHere`, as if the user had been copied from
    /// another device.
    void BootDetached(bool registeredHere = true)
    {
        StoreFacebookUser();
        // The device id ties the user to this device. Without it the backend answers a later
        // attempt to move the user with -12.
        const std::string userId =
            registeredHere ? backend.AddUser("fb-ada", platform::Device::Id()) : backend.AddUser("fb-ada");
        // Doubled braces stand for single ones in the format string: a user id of u1 is stored as
        // {"cloudUser": {"_id": "u1", "externalId": "fb-ada", "accountType": "facebook"}}.
        New<runtime::PlayerPrefsSignedString>("UserAccounts", "GeneralPersistedState")
            ->Save(fmt::format(R"({{"cloudUser": {{"_id": "{}", "externalId": "fb-ada", "accountType": "facebook"}}}})",
                               userId));
        Boot();
        ASSERT_TRUE(TheAccount()->IsInDetachedMode());
    }

    // Returns what the operation wrote into the result, which is false when the logout was refused
    // and the user stays.
    static bool LogOut(LogoutOptions options = {})
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(TheAccount()->DoLogout(result, options));
        return result->value;
    }

    static MigrateResult SwitchTo(std::string type)
    {
        const auto result = New<EnumeratorResult<MigrateResult>>();
        RunToEnd(TheAccount()->DoMigrateAccount(type, result));
        return result->value;
    }

    static DeleteUserResponse Delete()
    {
        const auto result = New<EnumeratorResult<DeleteUserResponse>>();
        RunToEnd(TheAccount()->DeleteUser(result));
        return result->value;
    }

    // Lets the game meet one request that the backend answers with the given code. The save
    // request serves only as something to send: its endpoint is set to fail before it runs, and
    // the extra second leaves time for the reaction, such as a logout.
    void AnswerARequestWith(int returnCode)
    {
        const auto request =
            Built<cloud::IRequestFactory>()->CreateBackupSaveRequest({}, cloud::RequestPriority::Default);
        backend.FailNext(request->Endpoint(), returnCode);
        RunToEnd(request->Execute());
        StepSeconds(1);
    }

    // Empty as long as no logout has left a note for the player.
    static std::optional<LogoutNotificationDTO> Note() { return Built<ILogoutNotificationPendingState>()->pending; }

    std::vector<std::string> events;
    Ref<RecordingAnalytics> analytics;
};

TEST_F(Accounts, ALoginRegistersTheUserFetchesFriendsAndKeepsTheSecretOffTheDisk)
{
    // Made before the boot, so that the search for the secret below covers the boot and the login
    // alike.
    const auto log = New<RecordingLog>();
    Boot();
    ASSERT_TRUE(LogIn());
    EXPECT_THAT(events, ElementsAre("user", "in"));
    EXPECT_EQ(TheAccount()->GetFirstName(), "Perrin");
    EXPECT_EQ(analytics->Last("externalUserRegistered").Get("AccountType"), Any("test"));

    const CloudUser user = TheAccount()->GetCloudUser().value();
    EXPECT_EQ(backend.Calls(getFriends).at(0).Context()->GetString("userId"), user.cloudId);
    const CloudUser befriended = TheAccount()->GetFriendsUsers().at(0);
    // The scripted friend came with "google" and "s"; the joined string is empty only if neither
    // was kept.
    EXPECT_EQ(befriended.accountType + befriended.authSecret, "");
    // The settings document has an id of its own, "document"; the friend it belongs to is the one
    // in userId.
    EXPECT_EQ(Built<IFriendsCache>()->GetFriendsSettings().at(0).cloudId, "f");

    // Without the flush, values still held in memory would be missing from the files, and the
    // search would prove nothing about them.
    KeyValueStore::Flush();
    for (const auto& file : Files::List(Folders::Data(), "*", Files::Search::AllFolders))
        EXPECT_FALSE(Files::ReadBytes(file).find(user.authSecret) != std::string::npos) << file;
    EXPECT_THAT(log->text, Not(HasSubstr(user.authSecret)));
    // The counterpart of the search: a new handler reads the secret back from storage, so it was
    // kept, only not in readable form.
    EXPECT_EQ(New<PersistedStateHandler>()->GetUser().value().authSecret, user.authSecret);

    EXPECT_FALSE(LogIn()) << "Somebody is logged in already";
}

TEST_F(Accounts, ALoginWithASessionThatIsValidAlreadySucceeds)
{
    Boot();
    // The provider holds a session but is set to refuse, so the login has to succeed on that
    // session alone.
    provider->hasSession = true;
    provider->refuses = true;
    EXPECT_TRUE(LogIn());
    EXPECT_THAT(events, ElementsAre("user", "in"));
}

TEST_F(Accounts, ALoginThatYieldsNoUserEndsTheExternalSession)
{
    Boot();
    // Codes 0 and 1 fail like the error code and the empty body, because none of these answers
    // carries a user. Each round must also drop the provider's session, or the next login would
    // start from a half-finished one.
    for (const char* answer : {R"({"returnCode":0})", R"({"returnCode":1})", R"({"returnCode":-21})", ""})
    {
        backend.AnswerNext(registerUser, answer);
        EXPECT_FALSE(LogIn()) << answer;
        EXPECT_FALSE(provider->hasSession) << answer;
    }
    EXPECT_THAT(events, IsEmpty());
}

// The player watches the spinner all the while, so a silent server costs seconds, not the half minute of a
// background request.
TEST_F(Accounts, ALoginGivesUpOnASilentServerWithinSeconds)
{
    Boot();
    StopWaitingForTheServer();
    // A silent registration fails the login, whereas a silent friends download is given up and the
    // player is in all the same. The time is counted in frames: their number times FrameSeconds
    // has to stay below 15 seconds in both rounds.
    for (const auto& [path, succeeds] : {std::pair{registerUser, false}, std::pair{getFriends, true}})
    {
        backend.FailNext(path, StandInBackend::Fault::Hang);
        const auto result = New<EnumeratorResult<bool>>();
        const int frames = RunToEnd(TheAccount()->DoLogin(provider->AccountType(), result));
        EXPECT_EQ(result->value, succeeds) << path;
        EXPECT_LT(frames * Engine::FrameSeconds, 15) << path;
        if (succeeds)
            ASSERT_TRUE(LogOut());
    }
}

TEST_F(Accounts, OnlyRegisteredSupportedAndEnabledTypesMayLogIn)
{
    Boot();
    const auto log = New<RecordingLog>();
    Built<IExternalAccountRegistry>()->RegisterExternalAccount(New<TestExternalAccount>("unlisted"));
    provider->isSupported = false;
    // Each type fails at a different check: "other" was never registered, "test" is registered but
    // its platform support is switched off, and "unlisted" is registered and yet disabled. The log
    // grows over the rounds, but every text searched for begins with its own type, so one round
    // can't pass on the message of another.
    for (const auto& [type, reason] :
         {std::pair("other", " not registered!"), {"test", " not supported!"}, {"unlisted", " is disabled"}})
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(TheAccount()->DoLogin(type, result));
        EXPECT_FALSE(result->value);
        EXPECT_THAT(log->text, HasSubstr(std::string(type) + reason));
    }
    // A type can be registered once only; the provider is in the registry since the boot.
    EXPECT_ANY_THROW(Built<IExternalAccountRegistry>()->RegisterExternalAccount(provider));
}

TEST_F(Accounts, ASynchronizationRegistersAgainOnlyWhenTheUserHasChanged)
{
    BootLoggedIn();
    Synchronize();
    EXPECT_THAT(backend.Calls(registerUser), IsEmpty());

    // A new friend at the provider counts as a change of the user, so this synchronization raises
    // the update that the one before had no cause for.
    provider->friends.push_back({.id = "new"});
    backend.Script(getFriends, "{}");
    Synchronize();
    EXPECT_THAT(events, ElementsAre("updated"));
    EXPECT_THAT(TheAccount()->GetFriendsUsers(), SizeIs(1)) << "An empty download changes nothing";
}

TEST_F(Accounts, ALogoutWhoseRequestTimesOutForgetsTheUserAllTheSame)
{
    BootLoggedIn();
    // The provider's refusal stops the logout and the user stays. The backend's silence further
    // down does not, so a player without a connection can still log out.
    provider->refuses = true;
    EXPECT_FALSE(LogOut());
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());

    provider->refuses = false;
    StopWaitingForTheServer();
    backend.FailNext(logoutEverywhere, StandInBackend::Fault::Hang);
    EXPECT_TRUE(LogOut());
    EXPECT_THAT(events, ElementsAre("no user", "out"));
    EXPECT_THAT(TheAccount()->GetFriendsUsers(), IsEmpty());
    // Asks a new handler, which shows that the user is gone from storage as well as from memory.
    EXPECT_FALSE(New<PersistedStateHandler>()->HasValidUser());
}

TEST_F(Accounts, OnlyTheServersRefusalOfTheAuthenticationLogsOut)
{
    BootLoggedIn();
    // The neighbouring code -11 is an ordinary failure and leaves the user in; the logout hangs on
    // -10 alone.
    AnswerARequestWith(-11);
    EXPECT_THAT(events, IsEmpty());

    AnswerARequestWith(-10);
    EXPECT_THAT(events, ElementsAre("no user", "out"));
    EXPECT_THAT(backend.Calls(logoutHere), SizeIs(1));
    EXPECT_THAT(TheAccount()->GetFriendsUsers(), IsEmpty());
    // The note holds where the logout came from and the account type, read here after the user has
    // been cleared.
    EXPECT_EQ(Note(), (LogoutNotificationDTO{FromGws, "test"}));
}

// A session that ends on the backend, as when the player signed in on another device, refuses the next request: the
// game logs out and says so, and a new login starts a session that holds.
TEST_F(Accounts, ASessionThatTheBackendEndedLogsOutWithANoteAndANewLoginHolds)
{
    BootLoggedIn();
    backend.EndSessionsEvery(TimeSpan::FromDays(1));
    // The friends' download is the synchronization's request that the user signs.
    const auto friendsAnswer = [this] {
        backend.ClearCalls();
        RunToEnd(Built<ICloudSynchronizer>()->Synchronize(New<EnumeratorResult<bool>>(), true));
        StepSeconds(1);
        const std::vector<StandInBackend::Call> calls = backend.Calls(getFriends);
        return calls.empty() ? std::nullopt : calls.back().returnCode;
    };
    EXPECT_EQ(friendsAnswer(), 0);

    // 86400 seconds are 24 hours of 3600 seconds, the full length after which the backend was told
    // to end sessions, so the next signed request is refused.
    backend.Skip(86400);
    EXPECT_EQ(friendsAnswer(), -10);
    EXPECT_THAT(events, testing::Contains("out"));
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    EXPECT_EQ(Note(), (LogoutNotificationDTO{FromGws, "test"}));

    ASSERT_TRUE(LogIn());
    StepSeconds(1);
    // Drops the events of the first logout and the new login, so that the last check sees only
    // what the new session brings.
    events.clear();
    EXPECT_EQ(friendsAnswer(), 0);
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_THAT(events, testing::Not(testing::Contains("out")));
}

TEST_F(Accounts, ALogoutAtTheProviderClearsItsOwnUserAndLeavesANote)
{
    BootLoggedIn();
    const auto other = New<TestExternalAccount>("other");
    Built<IExternalAccountRegistry>()->RegisterExternalAccount(other);
    // A logout reported by a provider that isn't the user's own must not touch the user.
    other->LogOutOutsideTheGame();
    StepSeconds(1);
    EXPECT_THAT(events, IsEmpty());

    provider->LogOutOutsideTheGame();
    StepSeconds(1);
    // Only the change of user is raised, without "out", unlike after a refusal by the backend,
    // which gives both.
    EXPECT_THAT(events, ElementsAre("no user"));
    EXPECT_EQ(Note(), (LogoutNotificationDTO{Natively, "test"}));
}

TEST_F(Accounts, AnExpiredTokenLogsOut)
{
    BootLoggedIn();
    // The changed token makes the synchronization register again, which is how it meets the -13
    // set for that path.
    provider->user.accessToken = "stale";
    backend.FailNext(registerUser, -13);
    Synchronize();
    StepSeconds(1);
    EXPECT_THAT(events, ElementsAre("no user", "out"));
    // Although the code came from the backend, an expired token is noted as a logout at the
    // provider.
    EXPECT_EQ(Note(), (LogoutNotificationDTO{Natively, "test"}));
}

TEST_F(Accounts, ASynchronizationClearsAUserWhoseSessionOrProviderIsGone)
{
    BootLoggedIn();
    provider->hasSession = false;
    // With the provider's session gone, the synchronization clears the user without asking and
    // without raising "out".
    Synchronize(false);
    EXPECT_THAT(events, ElementsAre("no user"));
    EXPECT_THAT(backend.Calls(logoutEverywhere), SizeIs(1));

    ASSERT_TRUE(LogIn());
    provider->user.accountType = "renamed";
    // Runs in a fiber of its own because the synchronization waits for the player to answer the
    // message box. The test has to tap the button in between, which it couldn't do while waiting
    // for the routine to end.
    const auto run = New<Fiber>(Built<ICloudSynchronizer>()->Synchronize(New<EnumeratorResult<bool>>(), false));
    ASSERT_TRUE(StepUntil([] { return bool(ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>()); }));
    SettleViews();
    Tap("Button0");
    EXPECT_TRUE(StepUntil([&] { return run->IsTerminated(); }));
    EXPECT_FALSE(TheAccount()->HasValidCloudUser());
    EXPECT_THAT(backend.Calls(logoutHere), SizeIs(1));
    EXPECT_EQ(analytics->Last("externalUserDeregisteredDueToUnsupported").Get("ExternalId"), Any("test-perrin"));
}

TEST_F(Accounts, DeletionFollowsTheLogoutAndNamesTheOldUser)
{
    BootLoggedIn();
    // Read beforehand, since the logout inside the deletion clears the user that the request has
    // to name.
    const std::string userId = TheAccount()->GetCloudUser()->cloudId;
    backend.FailNext(deleteUser, -2);
    const DeleteUserResponse failed = Delete();
    // The logout comes first and is not undone when the deletion fails, so the player ends up
    // logged out with the backend user still there.
    EXPECT_TRUE(failed.logoutSucceeded && !failed.deleteUserSucceeded);
    EXPECT_THAT(backend.Paths(), ElementsAre(logoutEverywhere, deleteUser));
    EXPECT_EQ(backend.Calls(deleteUser).at(0).body->GetString("userId"), userId);
    EXPECT_THAT(events, ElementsAre("no user", "out"));
    EXPECT_EQ(analytics->Last("deleteAccountFailed").Get("FailReason"), Any(failed.error));

    ASSERT_TRUE(LogIn());
    // A refused logout ends the deletion with an error of its own and leaves the user logged in,
    // which is why the second attempt can succeed without a new login.
    provider->refuses = true;
    EXPECT_EQ(Delete().error, "Logout failed");
    provider->refuses = false;
    EXPECT_TRUE(Delete().deleteUserSucceeded);
    EXPECT_EQ(events.back(), "deleted");
}

TEST_F(Accounts, ADetachedUserIsNotSynchronizedAndLeavesOnlyBySwitching)
{
    BootDetached();
    const std::string userId = TheAccount()->GetCloudUser()->cloudId;
    const auto log = New<RecordingLog>();
    Synchronize();
    EXPECT_THAT(log->text,
                HasSubstr("Skipping FriendsDataDownloader due to disabled user authenticated synchronizers"));
    // A detached user can't simply log out; the switches below are the way out, and each that
    // fails must leave the user detached.
    EXPECT_FALSE(LogOut());
    EXPECT_EQ(SwitchTo("facebook"), MigrateResult::AlreadyLoggedInToThisAccountType);

    backend.FailNext(registerUser, -2);
    EXPECT_EQ(SwitchTo("test"), MigrateResult::GwsLoginFailed);
    // Gives the provider's user id an owner on the backend, so the switch finds the account taken.
    // The id "untaken" further down has none and goes through.
    backend.AddUser(provider->user.id);
    EXPECT_EQ(SwitchTo("test"), MigrateResult::AlreadyLoggedInToThisAccountType);
    EXPECT_TRUE(TheAccount()->IsInDetachedMode());

    provider->user.id = "untaken";
    EXPECT_EQ(SwitchTo("test"), MigrateResult::Success);
    // The switch moves the existing backend user to the new account: the cloud id stays the same.
    EXPECT_EQ(TheAccount()->GetCloudUser()->cloudId, userId);
    EXPECT_THAT(events, ElementsAre("updated", "in"));
    Synchronize();
    EXPECT_THAT(log->text, HasSubstr("Synchronizing FriendsDataDownloader"));

    EXPECT_TRUE(LogOut());
    EXPECT_FALSE(TheAccount()->HasValidExternalUser());
}

TEST_F(Accounts, OnlyTheDeviceThatRegisteredAUserMayMoveIt)
{
    BootDetached(false);
    EXPECT_EQ(SwitchTo("test"), MigrateResult::GwsLoginFailed);
    EXPECT_EQ(backend.Calls(registerUser).back().returnCode, -12);
    EXPECT_TRUE(TheAccount()->IsInDetachedMode());
}

TEST_F(Accounts, OnlyTheDeviceThatRegisteredAUserMayDeleteItAndThenItIsForgotten)
{
    BootLoggedIn();
    const std::string mine = TheAccount()->GetCloudUser()->cloudId;
    CloudUser stranger;
    // Added without a device id, so the backend doesn't link this user to the test's device and
    // answers the deletion with -12.
    stranger.cloudId = backend.AddUser("stranger");
    const auto result = New<EnumeratorResult<DeleteUserResult>>();
    // Calls the deletion service directly, because Delete() would log the current user out and
    // name that one instead.
    RunToEnd(Built<IUserDeletion>()->DeleteUser(stranger, result));
    EXPECT_FALSE(result->value.succeed);
    EXPECT_EQ(backend.Calls(deleteUser).back().returnCode, -12);
    EXPECT_TRUE(backend.HasUser(stranger.cloudId));

    EXPECT_TRUE(Delete().deleteUserSucceeded);
    EXPECT_FALSE(backend.HasUser(mine)) << "The backend forgets a deleted user";
}

TEST_F(Accounts, TheServersRefusalAlsoLogsOutADetachedUser)
{
    BootDetached();
    // The forced logout works where LogOut() returns false: a refusal by the backend also clears a
    // detached user.
    AnswerARequestWith(-10);
    EXPECT_FALSE(TheAccount()->HasValidCloudUser());
    EXPECT_EQ(Note(), (LogoutNotificationDTO{FromGws, "facebook"}));
}

TEST_F(Accounts, ADetachedAccountWithoutAUserIsDroppedWhenTheBootEnds)
{
    // Stores only the external half of the state. No cloud user goes with it, which makes the
    // detached account incomplete.
    StoreFacebookUser();
    // Boot would run past the point of interest. After a single step the account is still there,
    // and the recorder is in place before the drop gets reported.
    StartBoot();
    Step();
    analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    EXPECT_TRUE(TheAccount()->IsLoggedInToPlatform("facebook"));

    EXPECT_TRUE(StepUntil([] { return !TheAccount()->HasValidExternalUser(); }));
    EXPECT_EQ(analytics->Last("clientError").Get("errorName"), Any("PartialDetachedAccountLogin"));
}

struct Spinner : ui::ISpinnerViewController
{
    // The comma expression first stores the message and then returns this object as the handle.
    Weak<Object> ShowSpinnerView(const std::string& message) override { return shown = message, this; }
    // Ignores the handle, so an empty `shown` means closed, whichever handle was passed.
    void CloseSpinnerView(const Weak<Object>&) override { shown.clear(); }
    std::string shown;
};

TEST_F(Accounts, ASwitchThatTheBackendFindsUpToDateLogsNoAccountOut)
{
    BootDetached();
    backend.ClearCalls();
    // The same answer fails a login, as it brings no user. Here the detached user is at hand and
    // is kept, so the switch succeeds, with "in" but without "updated".
    backend.AnswerNext(registerUser, R"({"returnCode":1})");
    EXPECT_EQ(SwitchTo("test"), MigrateResult::Success);
    EXPECT_THAT(events, ElementsAre("in"));
    EXPECT_THAT(backend.Calls(getFriends), IsEmpty());
    for (const auto& account : Built<IExternalAccountRepository>()->GetRegisteredAccountTypes())
    {
        // Both sessions must survive: that of the old account, which the switch leaves alone, and
        // that of the provider just switched to. The other registered accounts must have none.
        const bool loggedIn = account->AccountType() == "facebook" || account == provider;
        EXPECT_EQ(account->IsSessionValid(), loggedIn) << account->AccountType();
    }
}

TEST_F(Accounts, WithNobodyLoggedInASwitchOrADeletionChangesNothing)
{
    Boot();
    const auto log = New<RecordingLog>();
    EXPECT_EQ(SwitchTo("test"), MigrateResult::NotLoggedInExternally);
    const DeleteUserResponse response = Delete();
    // The error is empty too. With nobody to delete, the attempt is logged but doesn't count as a
    // failed deletion, so analytics gets no event.
    EXPECT_FALSE(response.logoutSucceeded || response.deleteUserSucceeded || response.error);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(log->text, AllOf(HasSubstr("Switch failed"), HasSubstr("Delete account failed")));
    EXPECT_THAT(analytics->Names(), Not(Contains("deleteAccountFailed")));
    EXPECT_THAT(backend.Paths(), IsEmpty());
}

TEST_F(Accounts, TheSpinnerClosesWhenAnOperationIsTerminated)
{
    Boot();
    const auto spinner = New<Spinner>();
    // Only the services named here are filled in; the login is stopped before its end.
    const AccountServices services{
        .externalAccounts = Built<IExternalAccountRepository>(),
        .deviceRegistrator = Built<IDeviceRegistrator>(),
        .userEvents = Built<IUserEvents>(),
        .friendsEvents = Built<IFriendsEvents>(),
        .profile = Built<IProfileAccess>(),
    };
    // No frame is stepped before the check, so the fiber has to run up to its first wait as it is
    // made.
    const auto login = New<Fiber>(New<Account>(services, spinner)->DoLogin("test", New<EnumeratorResult<bool>>()));
    EXPECT_EQ(spinner->shown, "Logging in");
    // Cut off in the middle, the login never reaches its normal end; the spinner has to be closed
    // by the cleanup of the routine.
    login->Terminate();
    EXPECT_EQ(spinner->shown, "");
}

} // namespace

} // namespace fizzmere::accounts
