/*
 * Runs the Google account against a scripted sign-in, a storage over player prefs and raised life
 * cycle events, so that no provider is needed. A test sets the answer the sign-in will give,
 * drives a routine to its end or raises an event and steps time, then looks at the storage and at
 * one list of calls. The scripted sign-in and the account's logout event write to that same list,
 * so it also proves their order. Answers come some frames after the call, which leaves room to
 * change the stored user while a refresh is under way. The first test needs none of this and reads
 * the picture straight from token texts.
 */
#include "accounts/google/GoogleExternalAccount.h"

#include "core/crypto/Bytes.h"
#include "engine/time/Clock.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/BootSessionStore.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <deque>

namespace fizzmere::accounts {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A token whose payload is this text, as it is after Base64Url.
std::string TokenWith(std::string_view payload)
{
    // Three parts joined by dots, of which just the middle one is encoded. The header and
    // signature are plain words, so these tokens suit code that reads the payload without checking
    // the signature.
    return "header." + ToBase64Url(payload) + ".signature";
}

/// Answers as the test says, and counts what it was asked.
class ScriptedSignin : public IGoogleSignin
{
public:
    Routine Login(Ref<EnumeratorResult<GoogleLoginResult>> result) override
    {
        // The call is noted before the frame passes and the answer is read after it, so a caller
        // that did not wait for the routine would find no answer yet.
        calls.push_back("login");
        co_yield NextFrame;
        result->value = login;
    }

    Routine Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<GoogleLogoutResult>> result) override
    {
        // The longer text needs both halves of the condition: logoutEverywhere set and
        // logoutFromAccountType not set. Any other mix of options is noted as a plain "logout".
        calls.push_back(options.logoutEverywhere && !options.logoutFromAccountType ? "logout everywhere" : "logout");
        co_yield NextFrame;
        result->value = logout;
    }

    Routine RefreshLogin(Ref<EnumeratorResult<GoogleRefreshResult>> result) override
    {
        calls.push_back("refresh");
        // Three frames make the refresh long enough for a test to reset the user or raise more
        // events before the answer arrives.
        for (int frame = 0; frame < 3; ++frame)
            co_yield NextFrame;
        result->value = refresh;
    }

    GoogleLoginResult login;
    // Succeeds unless a test says otherwise, so the revoked-grant tests need not script the logout
    // that follows the refresh.
    GoogleLogoutResult logout{{.success = true}};
    GoogleRefreshResult refresh;
    std::vector<std::string> calls;
};

class GoogleAccounts : public EngineTest
{
protected:
    using Record = GoogleSigninStorage::StorageObject;

    GoogleAccounts()
    {
        // The event goes into the sign-in's own list, so one ElementsAre can check that it comes
        // after the calls that led to it.
        account->AccountLoggedOut.Subscribe([this] { calls().push_back("logged out"); });
    }

    std::vector<std::string>& calls() { return signin->calls; }

    static Ref<GoogleSigninStorage> MakeStorage()
    {
        // Each call builds a new storage over the same two prefs names. A second one therefore
        // shows what the first has saved, not what it holds in memory.
        return New<GoogleSigninStorage>(New<runtime::LocalStorageJSONObject<Record>>(
            New<runtime::PlayerPrefsSignedString>("GoogleSynchronization", "GoogleUserPersistence")));
    }

    bool DoLogin()
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(account->DoLogin(result));
        return result->value;
    }

    bool RefreshExpiredLogin()
    {
        const auto usable = New<EnumeratorResult<bool>>();
        RunToEnd(account->RefreshExpiredLogin(usable));
        return usable->value;
    }

    /// A token that the account reads as expiring then.
    static std::string TokenUntil(DateTime expiry)
    {
        // The cast drops the fraction of a second, so the token may expire up to a second before
        // the given time, never after it. Tests keep minutes of margin on the side that must still
        // hold.
        const auto seconds = static_cast<std::int64_t>((expiry - DateTime::UnixEpoch()).TotalSeconds());
        return TokenWith(R"({"sub":"ada","exp":)" + std::to_string(seconds) + "}");
    }

    bool DoLogout()
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(account->DoLogout({}, result));
        return result->value;
    }

    // Writes to the storage directly, past the account, so the list of calls stays as it was. User
    // and session validity are set together, as a signed-in player has both.
    void StoreUser(GoogleUser user = Ada())
    {
        storage->SetUser(std::move(user));
        storage->SetSessionValidity(true);
    }

    static GoogleUser Ada()
    {
        // The picture's address is only inside the token and pictureUrl stays unset, so a stored
        // pictureUrl must have been read from the payload.
        return {.displayName = "Ada Quill",
                .firstName = "Ada",
                .lastName = "Quill",
                .id = "ada",
                .email = "ada@example.test",
                .accessToken = TokenWith(R"({"sub":"ada","picture":"https://pictures.test/ada.png"})")};
    }

    // Members are built in the order they are declared, and the account takes the three above it,
    // so it has to stay last. The constructor's body subscribes to it after that.
    const Ref<ScriptedSignin> signin = New<ScriptedSignin>();
    const Ref<GoogleSigninStorage> storage = MakeStorage();
    const Ref<foundation::ApplicationLifeCycleEvents> lifeCycle =
        New<foundation::ApplicationLifeCycleEvents>(New<foundation::BootSessionStoreStore>(
            runtime::SignedRecord<foundation::SessionDto>("ApplicationLifeCycle", "BootSession")));
    const Ref<GoogleExternalAccount> account = New<GoogleExternalAccount>(signin, storage, lifeCycle, New<Fiber>());
};

TEST(GoogleIdTokens, ThePictureIsReadFromAnyWellFormedPayloadAndNothingElse)
{
    // This text has 34 bytes: 33 of them give 44 characters and the last one gives 2 more, 46 in
    // all, and 46 % 4 is 2.
    const std::string picture = R"({"picture":"https://p.test/a.png"})";
    EXPECT_EQ(ToBase64Url(picture).size() % 4, 2u) << "The case in which two '=' are appended";
    EXPECT_EQ(IdToken(TokenWith(picture)).Picture(), "https://p.test/a.png");
    // One byte longer, 35 in all, gives 47 characters and so the case in which a single '=' is
    // appended.
    EXPECT_EQ(IdToken(TokenWith(R"({"picture":"https://p.test/ab.png"})")).Picture(), "https://p.test/ab.png");

    // In turn: no token, two parts, four parts around a good payload, a payload of one space, five
    // characters (a remainder of 1 modulo 4, which no Base64 text has), a payload that is not
    // JSON, and JSON without a picture. Each must give no picture rather than fail.
    for (const std::optional<std::string>& token :
         std::vector<std::optional<std::string>>{std::nullopt, "a.b", "a." + ToBase64Url(picture) + ".c.d", "a. .c",
                                                 "a.abcde.c", TokenWith("not json"), TokenWith(R"({"sub":"ada"})")})
        EXPECT_FALSE(IdToken(token).Picture()) << token.value_or("no token");
}

TEST_F(GoogleAccounts, ALoginStoresTheUserWithTheirPictureAndHandsThemOnWithoutIt)
{
    signin->login = {{.success = true}, Ada()};
    EXPECT_TRUE(DoLogin());
    ASSERT_TRUE(storage->GetUser());
    EXPECT_EQ(storage->GetUser()->pictureUrl, "https://pictures.test/ada.png");
    EXPECT_TRUE(account->IsSessionValid());
    // Read through a second storage, so it is the saved prefs that are checked.
    EXPECT_EQ(MakeStorage()->GetUser()->id, "ada") << "It is saved at once";

    const std::optional<ExternalUser> user = account->GetUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->accountType, "google");
    EXPECT_EQ(user->accessToken, Ada().accessToken);
    EXPECT_THAT(account->GetFriendsUsers(), IsEmpty());

    // The list still holds one "login" afterwards: a stored user makes the account succeed without
    // asking the sign-in again.
    EXPECT_TRUE(DoLogin()) << "With a stored user, at once";
    EXPECT_THAT(calls(), ElementsAre("login"));
}

TEST_F(GoogleAccounts, ALoginThatFailsOrBringsNobodyStoresNothing)
{
    // Each answer has one half of what a login needs: the first brings a user but reports failure,
    // the second reports success but brings no user. Taking either half alone would store
    // something wrong.
    for (const GoogleLoginResult& answer : {GoogleLoginResult{{.success = false, .error = "no"}, Ada()},
                                            GoogleLoginResult{{.success = true}, std::nullopt}})
    {
        signin->login = answer;
        EXPECT_FALSE(DoLogin());
        EXPECT_FALSE(storage->GetUser());
        EXPECT_FALSE(account->IsSessionValid());
    }
}

TEST_F(GoogleAccounts, ALogoutAsksTheSigninOnlyForAStoredUserAndKeepsThemWhenItFails)
{
    // With nobody stored the logout reports false and the sign-in is not asked at all.
    EXPECT_FALSE(DoLogout());
    EXPECT_THAT(calls(), IsEmpty());

    StoreUser();
    // A refused logout must leave the session usable, otherwise the player would be signed out
    // here but not at the provider.
    signin->logout = {{.success = false, .error = "no"}};
    EXPECT_FALSE(DoLogout());
    EXPECT_TRUE(account->IsSessionValid());

    signin->logout = {{.success = true}};
    EXPECT_TRUE(DoLogout());
    EXPECT_FALSE(storage->GetUser());
    EXPECT_FALSE(storage->GetSessionValidity());
}

// The sign-in is asked to log out before the event is raised, and the event comes once. One second
// covers the three frames of the refresh and the one of the logout. The last check uses a new
// storage, to show that the user is gone from the prefs too.
TEST_F(GoogleAccounts, ARevokedGrantLogsOutFirstThenForgetsTheUserAndTellsOnce)
{
    StoreUser();
    signin->refresh.refreshState = GoogleRefreshState::Revoked;
    lifeCycle->BootWasCompleted();
    StepSeconds(1);
    EXPECT_THAT(calls(), ElementsAre("refresh", "logout everywhere", "logged out"));
    EXPECT_FALSE(storage->GetUser());
    EXPECT_FALSE(MakeStorage()->GetUser());
}

TEST_F(GoogleAccounts, ARevokedGrantOfAPlayerWhoHasLoggedOutMeanwhileChangesNothing)
{
    StoreUser();
    signin->refresh.refreshState = GoogleRefreshState::Revoked;
    lifeCycle->BootWasCompleted();
    // The refresh has already begun here, as the one noted call shows: without a stored user it
    // would not have been asked for. The answer "revoked" then finds nobody, so neither a logout
    // nor the event may follow.
    storage->ResetUser();
    StepSeconds(1);
    EXPECT_THAT(calls(), ElementsAre("refresh"));
}

TEST_F(GoogleAccounts, ARefreshTakesWhatIsNotBlankAndOnlyOneRunsAtATime)
{
    StoreUser();
    // The display name is a single space and most other fields are unset, so just the id and the
    // token carry anything to take over. The stored name has to survive the merge.
    GoogleUser refreshed{
        .displayName = " ", .id = "ada", .accessToken = TokenWith(R"({"picture":"https://pictures.test/new.png"})")};
    signin->refresh = {{{.success = true}, refreshed}, GoogleRefreshState::Refreshed};
    // Made invalid on purpose, so that the valid session found below can only come from the
    // refresh.
    storage->SetSessionValidity(false);
    lifeCycle->BootWasCompleted();
    // No frame passes between these events, so all three come while the boot's refresh is still
    // running, and one "refresh" in the list proves they started none.
    for (int resume = 0; resume < 3; ++resume)
        lifeCycle->ApplicationWillEnterForeground.Raise();
    StepSeconds(1);
    EXPECT_THAT(calls(), ElementsAre("refresh"));

    const GoogleUser stored = *storage->GetUser();
    EXPECT_EQ(stored.displayName, "Ada Quill");
    EXPECT_EQ(stored.accessToken, refreshed.accessToken);
    EXPECT_EQ(stored.pictureUrl, "https://pictures.test/new.png");
    EXPECT_TRUE(account->IsSessionValid());

    // A failed refresh of unknown state must change neither the token nor the user. That it is
    // noted as a second call also shows that the guard against parallel refreshes is released once
    // one ends.
    signin->refresh = {{{.success = false}, std::nullopt}, GoogleRefreshState::Unknown};
    lifeCycle->ApplicationWillEnterForeground.Raise();
    StepSeconds(1);
    EXPECT_EQ(storage->GetUser()->accessToken, refreshed.accessToken);
    EXPECT_THAT(calls(), ElementsAre("refresh", "refresh"));
}

TEST_F(GoogleAccounts, ATokenPastItsExpiryIsRefreshedBeforeItIsSentAndAFreshOneIsNot)
{
    const DateTime now = Clock::UtcNow();
    GoogleUser user = Ada();
    // Five minutes are left, so the token counts as usable and the sign-in must not be asked.
    user.accessToken = TokenUntil(now + TimeSpan::FromMinutes(5));
    StoreUser(user);
    EXPECT_TRUE(RefreshExpiredLogin());
    EXPECT_THAT(calls(), IsEmpty()) << "A token that still holds";

    const std::string renewed = TokenUntil(now + TimeSpan::FromHours(1));
    signin->refresh = {{{.success = true}, GoogleUser{.id = "ada", .accessToken = renewed}},
                       GoogleRefreshState::Refreshed};
    // One second past its expiry is enough to make the account refresh. The answer set just above
    // stays in place for the later part of this test too.
    user.accessToken = TokenUntil(now - TimeSpan::FromSeconds(1));
    StoreUser(user);
    EXPECT_TRUE(RefreshExpiredLogin());
    EXPECT_THAT(calls(), ElementsAre("refresh"));
    EXPECT_EQ(account->GetUser()->accessToken, renewed) << "The refreshed token is the one handed on";

    // A refresh under way, begun by a return to the foreground, is waited for rather than doubled.
    user.accessToken = TokenUntil(now - TimeSpan::FromDays(2));
    StoreUser(user);
    // This starts the second refresh, and the call below joins it. The list is not cleared in
    // between, so two entries mean one refresh from above and one shared here; a doubled one would
    // give three.
    lifeCycle->ApplicationWillEnterForeground.Raise();
    EXPECT_TRUE(RefreshExpiredLogin());
    EXPECT_THAT(calls(), ElementsAre("refresh", "refresh"));
    EXPECT_EQ(account->GetUser()->accessToken, renewed);
}

// The three answers leave the old token in place, so each must report that no usable login is
// there. Only the revoked state may end the session and raise the event; a failure or an empty
// renewal keeps the player signed in.
TEST_F(GoogleAccounts, AnExpiredTokenThatARefreshDidNotRenewIsHeldBackAndOnlyARefusalLogsOut)
{
    struct Case
    {
        const char* what;
        GoogleRefreshResult answer;
        bool signedIn;
    };
    const Case cases[] = {
        {"offline", {{{.success = false, .error = "network"}, std::nullopt}, GoogleRefreshState::Unknown}, true},
        {"a blank token", {{{.success = true}, GoogleUser{.id = "ada"}}, GoogleRefreshState::Refreshed}, true},
        {"refused", {{{.success = true}, std::nullopt}, GoogleRefreshState::Revoked}, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The list and the storage are shared by all cases, so each turn empties the one and
        // stores the user anew in the other.
        calls().clear();
        GoogleUser user = Ada();
        user.accessToken = TokenUntil(Clock::UtcNow() - TimeSpan::FromMinutes(1));
        StoreUser(user);
        signin->refresh = test.answer;

        EXPECT_FALSE(RefreshExpiredLogin());
        EXPECT_EQ(account->IsSessionValid(), test.signedIn);
        EXPECT_EQ(std::ranges::count(calls(), "logged out"), test.signedIn ? 0 : 1);
    }
}

TEST_F(GoogleAccounts, ARefreshAfterALogoutStoresNobody)
{
    StoreUser();
    // The answer is a good one with a user, so nothing but the reset during the refresh can keep
    // them from being stored again.
    signin->refresh = {{{.success = true}, Ada()}, GoogleRefreshState::Refreshed};
    lifeCycle->BootWasCompleted();
    storage->ResetUser();
    StepSeconds(1);
    EXPECT_FALSE(storage->GetUser());
    EXPECT_FALSE(account->IsSessionValid());

    // With nobody stored, a return to the foreground asks for no refresh, and the list keeps its
    // single entry from the boot.
    lifeCycle->ApplicationWillEnterForeground.Raise();
    StepSeconds(1);
    EXPECT_THAT(calls(), ElementsAre("refresh")) << "Nobody to refresh";
}

} // namespace
} // namespace fizzmere::accounts
