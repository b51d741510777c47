#include "accounts/sync/CloudSynchronizer.h"
#include "accounts/user/PersistedStateHandler.h"
#include "accounts/user/UserRegistrator.h"
#include "accounts/user/UserState.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonTree.h"
#include "foundation/fibers/Fiber.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/prefs/LocalStorage.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLog.h"
#include "ui/views/UIViewManager.h"

#include <gmock/gmock.h>

namespace fizzmere::accounts {

namespace {

using namespace testing;

// These paths pick out the calls a test counts and the answers it plans. They must equal what the
// client sends, or an expected count of zero would pass for the wrong reason.
const std::string registerUser = "/users/v4/create-or-update";
const std::string logoutEverywhere = "/users/v1/logout-from-device";
const std::string logoutHere = "/users/v1/logout-from-current-device";

struct UserRegistration : OnlineGameTest
{
    // Subscribes after BootOnline, so whatever startup raises is not in the list. A change to a
    // user reads "changed" and the id, a change to nobody "none", and new data for the same user
    // "updated" and the id.
    void Boot()
    {
        BootOnline();
        Built<IUserEvents>()->UserChanged.Subscribe([this](const std::optional<CloudUser>& user) {
            events.push_back(user ? "changed " + user->cloudId : "none");
        });
        Built<IUserEvents>()->UserUpdated.Subscribe(
            [this](const CloudUser& user) { events.push_back("updated " + user.cloudId); });
    }

    // Logging in registers the account and raises events of its own. Both records are cleared
    // afterwards, so that the tests count from zero with a user already stored.
    void BootLoggedIn()
    {
        Boot();
        ASSERT_TRUE(LogIn());
        StepSeconds(1);
        events.clear();
        backend.ClearCalls();
    }

    // Goes to the registrator directly, past the synchronizer and its check for changes. The
    // routine writes its outcome into the shared state, so the value is read after the routine has
    // run to its end.
    static ResultState Register(bool doMigrate = false)
    {
        const auto state = New<EnumeratorResult<ResultState>>();
        RunToEnd(Built<IUserRegistrator>()->CreateOrUpdateUser({.doMigrate = doMigrate}, state));
        return state->value;
    }

    // Counts since BootLoggedIn cleared the calls, or since the start in a test that uses Boot
    // alone.
    std::size_t Registrations() const { return backend.Calls(registerUser).size(); }

    /// A synchronization that registers the account again, whose user waits for a screen that takes new data.
    void RegisterWithoutDelivery()
    {
        // The difference is checked rather than the total, so the helper also works after earlier
        // registrations. It proves that a request went out, and a later lack of events then comes
        // from the delivery.
        const std::size_t before = Registrations();
        const auto synchronized = New<EnumeratorResult<bool>>();
        RunToEnd(Built<ICloudSynchronizer>()->Synchronize(synchronized, true));
        ASSERT_TRUE(synchronized->value);
        ASSERT_EQ(Registrations(), before + 1);
    }

    static Ref<JsonMap> SentUser(const StandInBackend::Call& call) { return call.body->GetMap("user"); }

    std::vector<std::string> events;
};

// The login has stored a hash, so the first synchronization sends nothing. The token, the friend
// and the name then add one request each, which gives 3, while the repeat with an unchanged token
// adds none.
TEST_F(UserRegistration, IsSentAgainOnlyWhenTheAccountTokenFriendsOrNameHaveChanged)
{
    BootLoggedIn();
    const std::string cloudId = TheAccount()->GetCloudUser()->cloudId;

    Synchronize();
    EXPECT_EQ(Registrations(), 0u) << "Nothing has changed";

    provider->user.accessToken = "fresh";
    Synchronize();
    EXPECT_EQ(Registrations(), 1u);
    EXPECT_THAT(events, ElementsAre("updated " + cloudId));
    Synchronize();
    EXPECT_EQ(Registrations(), 1u) << "The new hash was stored";

    // A synchronization follows each of the two changes. Making both changes before a single one
    // would give a total of 2 and could not show that a friend alone is enough.
    provider->friends.push_back({.id = "friend"});
    Synchronize();
    provider->user.displayName = "Perrin Ashdown";
    Synchronize();
    EXPECT_EQ(Registrations(), 3u);
    EXPECT_THAT(SentUser(backend.Calls(registerUser).back())->GetString("displayName"), "Perrin Ashdown");
}

TEST_F(UserRegistration, WithNoStoredUserIsSentEvenWhenTheStoredHashMatches)
{
    // The hash of the external id, token, friends and name, as a registration of this account would store it.
    const std::string hash = ToHex(Sha1(std::string("test-perrintokenPerrin Quill Ashdown")));
    // Saved before Boot, so the game starts with a hash but with no user beside it.
    New<runtime::PlayerPrefsSignedString>("UserAccounts", "GeneralPersistedState")
        ->Save(R"({"cloudUserHash": ")" + hash + R"("})");
    Boot();
    // A session without LogIn: the provider knows the player, but no registration has been made
    // yet.
    provider->hasSession = true;

    Synchronize();
    EXPECT_EQ(Registrations(), 1u);
    EXPECT_TRUE(TheAccount()->HasValidCloudUser());
    // Guards the test itself. If the literal above no longer equalled the hash the client
    // computes, the request would go out because of the difference, and this comparison would
    // fail.
    EXPECT_EQ(New<PersistedStateHandler>()->GetUserHash(), hash);
}

TEST_F(UserRegistration, AnotherIdFromTheBackendIsAnotherUser)
{
    BootLoggedIn();
    // The external id is the one the account already has, so the new "_id" is what makes this a
    // different user and turns the event from "updated" into "changed".
    backend.AnswerNext(registerUser, R"({"returnCode": 0, "user": {"_id": "someone-else", "externalId": "test-perrin",
                                          "accountType": "test", "authSecret": "other"}})");
    // Nothing has changed since the login, yet the planned answer is used: a direct registration
    // is not held back by the stored hash.
    EXPECT_EQ(Register(), ResultState::Success);
    EXPECT_THAT(events, ElementsAre("changed someone-else")) << "The user is there when the switch ends";
    EXPECT_EQ(New<PersistedStateHandler>()->GetPreviousExternalId(), "test-perrin");
}

TEST_F(UserRegistration, ARefusedTokenWithoutAStoredUserExpiresNobody)
{
    Boot();
    provider->hasSession = true;
    std::vector<bool> expired;
    // Records whether a user came with the event, so the one expected false proves both that it
    // was raised once and that it named nobody.
    Built<IUserEvents>()->UserExpired.Subscribe(
        [&](const std::optional<CloudUser>& user) { expired.push_back(user.has_value()); });
    const auto log = New<RecordingLog>();

    // This code leads to the expiry and a logout, whereas the -2 in the switch test further down
    // leaves the event list empty.
    backend.FailNext(registerUser, -13);
    Synchronize();
    EXPECT_THAT(expired, ElementsAre(false)) << "Raised once, with nobody";
    EXPECT_THAT(log->text, HasSubstr("\nFailed on demand\n")) << "The answer's error is logged";
    EXPECT_FALSE(New<PersistedStateHandler>()->GetUserHash()) << "A failure stores nothing";
    EXPECT_THAT(events, ElementsAre("none")) << "Only the expired account's logout, which clears nobody";
}

TEST_F(UserRegistration, ARegistrationDeliveredAfterThePlayerDeletedTheAccountDoesNotBringItsUserBack)
{
    BootLoggedIn();
    // The new token changes the hash. Without it the synchronization would send nothing and the
    // helper's own count would fail.
    provider->user.accessToken = "fresh";
    RegisterWithoutDelivery();
    const auto deletion = New<EnumeratorResult<DeleteUserResponse>>();
    RunToEnd(TheAccount()->DeleteUser(deletion));
    ASSERT_TRUE(deletion->value.deleteUserSucceeded);
    // The deletion may raise events too; clearing them leaves the list to the late delivery.
    events.clear();

    // The held user is handed over after its account is gone. The checks cover each place it could
    // return to: the account, the stored state, the events and the signing of requests.
    Built<ICloudSynchronizableDataDistributor>()->Deliver();
    EXPECT_FALSE(TheAccount()->HasValidCloudUser());
    EXPECT_FALSE(New<PersistedStateHandler>()->GetCachedUser());
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(Built<cloud::IAuthenticationProviderRepository>()->CanAuthenticate(cloud::AuthenticationMode::User))
        << "Nothing is signed as the deleted user";
}

TEST_F(UserRegistration, ARegistrationDeliveredAfterASignInAsSomebodyElseLeavesTheirUser)
{
    BootLoggedIn();
    provider->user.accessToken = "fresh";
    RegisterWithoutDelivery();
    const auto loggedOut = New<EnumeratorResult<bool>>();
    RunToEnd(TheAccount()->DoLogout(loggedOut, {}));
    ASSERT_TRUE(loggedOut->value);
    // The identity is exchanged between logout and login, so the held registration belongs to the
    // earlier account while somebody else is signed in.
    provider->user.id = "test-mara";
    provider->user.displayName = "Mara Wren";
    ASSERT_TRUE(LogIn());
    const std::string mara = TheAccount()->GetCloudUser()->cloudId;
    events.clear();

    Built<ICloudSynchronizableDataDistributor>()->Deliver();
    EXPECT_EQ(TheAccount()->GetCloudUser()->cloudId, mara);
    EXPECT_EQ(TheAccount()->GetCloudUser()->externalId, "test-mara");
    EXPECT_THAT(events, IsEmpty());

    // A registration of the account that is signed in is delivered as before.
    provider->user.accessToken = "fresher";
    // The token differs once more, so this synchronization sends. The user stays the same, hence
    // an update, which shows that dropping the earlier registration did not block later
    // deliveries.
    RegisterWithoutDelivery();
    Built<ICloudSynchronizableDataDistributor>()->Deliver();
    EXPECT_THAT(events, ElementsAre("updated " + mara));
}

TEST_F(UserRegistration, ASwitchMovesTheStoredUserWhenNoPreviousAccountIsKnown)
{
    // Leaves a stored user with the external id "fb-ada" and no previous id. It has to be there
    // before the game starts.
    LeaveAFacebookUser();
    Boot();
    ASSERT_FALSE(New<PersistedStateHandler>()->GetPreviousExternalId());
    provider->hasSession = true;

    // The failure is needed for the check of the order: after a success, the previous id could
    // just as well have been stored along with the answer.
    backend.FailNext(registerUser, -2);
    EXPECT_EQ(Register(/*doMigrate=*/true), ResultState::Failed);
    EXPECT_EQ(SentUser(backend.Calls(registerUser).at(0))->GetString("migrateFromExternalId"), "fb-ada");
    EXPECT_EQ(New<PersistedStateHandler>()->GetPreviousExternalId(), "fb-ada") << "It is stored before the request";
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(UserRegistration, WhileUserSynchronizationIsOffOnlyASwitchRegisters)
{
    Boot();
    provider->hasSession = true;
    // Turns off the synchronizers that need an authenticated user. The direct call below does not
    // pass through them and still registers.
    Built<ICloudSynchronizer>()->ToggleSynchronizationForUserAuthenticatedSynchronisers(false);
    Synchronize();
    EXPECT_EQ(Registrations(), 0u);

    EXPECT_EQ(Register(), ResultState::Success);
    EXPECT_EQ(Registrations(), 1u);

    // The missing session ends the call before a request is made, so the count stays at 1.
    provider->hasSession = false;
    EXPECT_EQ(Register(), ResultState::Failed) << "Without a session there is nothing to register";
    EXPECT_EQ(Registrations(), 1u);
}

TEST_F(UserRegistration, WithoutAUserNoRequestIsSignedForOrNamesOne)
{
    Boot();
    const auto cache = New<PersistedStateHandler>();
    // One handler serves as the source of the signature and of the user's entry in the request
    // context, so the test looks at it through both interfaces.
    const cloud::IAuthenticationProvider& authentication = *cache;
    const cloud::IContextDecorationProvider& context = *cache;
    EXPECT_FALSE(authentication.IsAvailable());
    EXPECT_EQ(authentication.GetSecretPart(), "");
    EXPECT_EQ(context.GetKey(), "");

    ASSERT_TRUE(LogIn());
    // The first call is the login's own registration. It is sent before a user id is known and
    // therefore carries none.
    EXPECT_FALSE(backend.Calls(registerUser).at(0).Context()->Contains("userId"));
    // A new handler, to read what the login has stored.
    const auto loggedIn = New<PersistedStateHandler>();
    EXPECT_TRUE(static_cast<const cloud::IAuthenticationProvider&>(*loggedIn).IsAvailable());
    EXPECT_EQ(static_cast<const cloud::IContextDecorationProvider&>(*loggedIn).GetKey(), "userId");
}

TEST_F(UserRegistration, AClearingThatRunsDropsASecondOneAndATerminatedOneKeepsTheUser)
{
    BootLoggedIn();
    const auto userState = Built<IUserState>();
    // The hanging request keeps the first clearing busy, so the second is certain to meet it while
    // it runs.
    backend.FailNext(logoutEverywhere, StandInBackend::Fault::Hang);
    const auto first = New<Fiber>(userState->ClearUser(/*logoutEverywhere=*/true));
    const auto second = New<Fiber>(userState->ClearUser(/*logoutEverywhere=*/true));
    Step(2);
    EXPECT_TRUE(second->IsTerminated()) << "Dropped, not queued";
    // Ending the fiber must also release the mark that a clearing is running. Otherwise the third
    // one below would be dropped as the second was, and no "none" would arrive.
    first->Terminate();
    EXPECT_TRUE(TheAccount()->HasValidCloudUser()) << "Forgotten only after the logout request";
    EXPECT_THAT(events, IsEmpty());

    // The flag chooses the request: false logs out this device alone, through the other path.
    RunToEnd(userState->ClearUser(/*logoutEverywhere=*/false));
    EXPECT_THAT(events, ElementsAre("none"));
    EXPECT_EQ(backend.Calls(logoutHere).size(), 1u) << "The terminated clearing let the next one run";
    const auto cache = New<PersistedStateHandler>();
    // One value left behind is enough to make the whole expression true and the check fail.
    EXPECT_FALSE(cache->GetCachedUser() || cache->GetUserHash() || cache->GetPreviousExternalId());
}

TEST_F(UserRegistration, TheUserCheckWaitsForTheAccountsAndThenEndsAnInvalidSession)
{
    BootLoggedIn();
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    // The session is already invalid, but while the accounts are not initialized that says nothing
    // yet. A check that did not wait would drop the user within the three steps below.
    provider->isInitialized = false;
    provider->hasSession = false;
    // Started on a fiber of its own because the routine cannot finish before the test sets
    // isInitialized; running it to its end here would never return.
    const auto run = New<Fiber>(Built<ICloudSynchronizer>()->Synchronize(New<EnumeratorResult<bool>>(), false));
    Step(3);
    EXPECT_TRUE(TheAccount()->HasValidCloudUser()) << "Not before the accounts are ready";

    provider->isInitialized = true;
    ASSERT_TRUE(StepUntil([&] { return run->IsTerminated(); }));
    EXPECT_FALSE(TheAccount()->HasValidCloudUser());
    EXPECT_EQ(backend.Calls(logoutEverywhere).size(), 1u);
    EXPECT_THAT(analytics->Names(), Not(Contains("externalUserDeregisteredDueToUnsupported")));
    EXPECT_FALSE(ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>()) << "No notice";
}

TEST(CloudUserFirstName, IsTheFirstWordCutToTheLimit)
{
    // The first pair spells out its type and the list takes its element type from it. With a limit
    // of 15, a first word of 20 letters keeps "a" to "o"; a leading space ends the word at once
    // and gives an empty name.
    for (const auto& [displayName, firstName] : {std::pair<std::string, std::string>{"Ada Bea Cyd", "Ada"},
                                                 {"Abcdefghijklmnopqrst Bea", "Abcdefghijklmno"},
                                                 {" Ada", ""},
                                                 {"", ""},
                                                 {"Ada", "Ada"}})
    {
        CloudUser user;
        user.displayName = displayName;
        EXPECT_EQ(user.GetFirstName(15), firstName) << displayName;
    }
}

} // namespace

} // namespace fizzmere::accounts
