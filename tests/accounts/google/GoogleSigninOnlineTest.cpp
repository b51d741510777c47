#include "accounts/account/LogoutNotification.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/google/GoogleExternalAccount.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "accounts/user/UserRegistrator.h"
#include "accounts/views/LogoutNotificationViews.h"
#include "ads/placements/Placement.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/ProfileRecords.h"
#include "core/json/JsonText.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "map/avatars/UserImages.h"
#include "platform/device/Activity.h"
#include "platform/oauth/OAuthPlugin.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryItem.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/Process.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/StoredBytes.h"
#include "tests/support/ViewTest.h"

#include <chrono>

namespace fizzmere::accounts {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The path by which tests find the registrations among the backend's calls, and fail one of them.
constexpr const char* registerUser = "/users/v4/create-or-update";

/// Tells what a portrait was asked to show.
class RecordingWidget : public Component, public map::IUserImageWidget
{
public:
    Weak<SceneObject> Transform() const override { return Owner(); }
    void ShowSprite(Ref<ui::UIAtlas>, Ref<ui::UIAtlas::Sprite>) override { shown.push_back("sprite"); }
    void ShowTexture(Ref<Texture> texture) override
    {
        shown.push_back("texture");
        // Keeps the latest texture only, and stays null for a portrait that was given none.
        last = texture;
    }
    // Not recorded, so the expected lists speak of the picture alone.
    void ShowFrame(Ref<SceneObject>) override {}
    void ShowLoading() override { shown.push_back("loading"); }
    void ShowDefault() override { shown.push_back("default"); }

    std::vector<std::string> shown;
    Ref<Texture> last;
};

class GoogleSignins : public OnlineGameTest
{
protected:
    // Runs the whole routine before it returns, so callers can check the account at once. A
    // sign-in that fails gives false and does not end the test.
    bool SignInWithGoogle()
    {
        const auto result = New<EnumeratorResult<bool>>();
        RunToEnd(TheAccount()->DoLogin("google", result));
        return result->value;
    }

    static void ComeBackToTheForeground()
    {
        platform::Activity::MoveToBackground();
        // A frame passes in the background, so the two moves are not made within the same frame.
        // The two seconds afterwards let the refresh that the return begins come to its end.
        Step();
        platform::Activity::MoveToForeground();
        StepSeconds(2);
    }

    /// Signed in, with a user registration still to send, two hours on by the phone's clock and the backend's, with
    /// the game in the foreground all along. The registrations sent so far.
    std::size_t SignInAndLeaveTheGameOpenPastTheTokensHour()
    {
        BootOnline();
        EXPECT_TRUE(SignInWithGoogle());
        // The return's refresh brings a token that the backend does not take in yet.
        backend.FailNext(registerUser, StandInBackend::Fault::Http500);
        ComeBackToTheForeground();
        // The phone's clock decides whether the game thinks the token expired, the backend's
        // whether it would refuse it. Two hours put a token of 3600 seconds an hour past its end
        // on both. No frame runs after the skip, so the game has not reacted when the calls are
        // counted.
        Time::Skip(2 * 3600);
        backend.Skip(2 * 3600);
        return backend.Calls(registerUser).size();
    }

    static std::optional<LogoutNotificationDTO> Note() { return Built<ILogoutNotificationPendingState>()->pending; }

    // The id that the provider gives the player whom these tests sign in. It is compared with the
    // externalId of registrations and with the account's user.
    static std::string Me() { return StandInIdentity::SubjectOf("Sample Player"); }

    Weak<RecordingWidget> Portrait(const std::string& id)
    {
        // A new widget for each call, so its list starts empty and shows this one request. The
        // provider's routine is stepped to its end before the widget is handed back.
        const auto widget = SceneObject::Create("portrait")->AddComponent<RecordingWidget>();
        const auto fiber = New<Fiber>(Built<map::UserImageProviderRegistry>()->GetProvider("google")->UpdateUserImage(
            id, Weak<map::IUserImageWidget>(widget.Get())));
        EXPECT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
        return widget;
    }
};

TEST_F(GoogleSignins, SigningInRegistersAUserWhoseTokenTheBackendCheckedAndFillsTheLargerLives)
{
    BootOnline();
    ASSERT_TRUE(SignInWithGoogle());
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_EQ(TheAccount()->GetExternalUser()->accountType, "google");
    const std::vector<StandInBackend::Call> registrations = backend.Calls(registerUser);
    ASSERT_FALSE(registrations.empty());
    // The backend answers 0 to a registration it takes in; a token it refuses gives -13 in the
    // tests below.
    EXPECT_EQ(registrations.back().returnCode, 0);
    EXPECT_EQ(registrations.back().body->GetMap("user")->GetString("externalId"), Me());
    StepSeconds(1);
    EXPECT_EQ(Built<player_state::IInventoryService>()->GetAmount(player_state::InventoryItem::Life), 8);
}

TEST_F(GoogleSignins, AfterARestartTheStoredStateIsRefreshedAndNoTokenIsStoredOrLoggedInTheClear)
{
    // Each half has its own process, so nothing held in memory carries over and the second can
    // only go by what was stored. The first must therefore write its prefs before it ends.
    RunInOwnProcess([&] {
        BootOnline();
        ASSERT_TRUE(SignInWithGoogle());
        runtime::VelmoraPlayerPrefs::WriteNow();
    });
    RunInOwnProcess([&] {
        // Listens before the boot, because the refresh whose message is looked for runs during it.
        const auto log = New<RecordingLog>();
        BootOnline();
        EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
        // One refresh and no authentication: the stored state was enough, and the player was not
        // asked to choose an account again.
        EXPECT_EQ(platform::OAuthPlugin::Instance().Refreshes(), 1) << "The boot's refresh";
        EXPECT_EQ(platform::OAuthPlugin::Instance().Authentications(), 0);
        const std::string token = *TheAccount()->GetExternalUser()->accessToken;
        EXPECT_TRUE(backend.Identity().IsValidIdToken(token, Me()));
        EXPECT_THAT(log->text, HasSubstr("Token refresh success"));
        EXPECT_THAT(log->text, Not(HasSubstr(token)));

        runtime::VelmoraPlayerPrefs::WriteNow();
        const std::string stored = StoredBytes();
        EXPECT_THAT(stored, Not(HasSubstr(token)));
        // The part before the first dot is looked for on its own as well, which would also find a
        // token that was stored in pieces or one with another payload.
        EXPECT_THAT(stored, Not(HasSubstr(token.substr(0, token.find('.')))));
    });
}

TEST_F(GoogleSignins, OfflineNobodyIsAskedAndASignInFails)
{
    const std::string discovery = std::string(StandInIdentity::folder) + "/.well-known/openid-configuration";
    // Each fault covers one request, so two are queued: the first fails the initialization at
    // boot, the second the one that the sign-in tries by itself. With only one, the sign-in would
    // get through.
    backend.FailNext(discovery, StandInBackend::Fault::ConnectionError);
    backend.FailNext(discovery, StandInBackend::Fault::ConnectionError);
    const auto log = New<RecordingLog>();
    BootOnline();
    EXPECT_THAT(log->text, HasSubstr("Sdk initialization failed"));

    EXPECT_FALSE(SignInWithGoogle());
    EXPECT_THAT(log->text, HasSubstr("Login failed: Failed initializing SDK"));
    EXPECT_EQ(platform::OAuthPlugin::Instance().Authentications(), 0) << "No chooser without the provider";
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
}

TEST_F(GoogleSignins, AForgedTokenSignsNobodyInAndARenewalThatBringsOneKeepsThePlayer)
{
    const std::string token = std::string(StandInIdentity::folder) + "/token";
    // Counts the registrations sent under the stranger's id, over the whole test. It is called
    // once at the end, so it covers the sign-ins and the renewals alike.
    const auto stranger = [this] {
        return std::ranges::count_if(backend.Calls(registerUser), [](const StandInBackend::Call& call) {
            return call.body->GetMap("user")->GetString("externalId") ==
                   StandInIdentity::SubjectOf(StandInIdentity::stranger);
        });
    };
    BootOnline();
    for (const char* mode : {"wrong-signature", "another-player"})
    {
        SCOPED_TRACE(mode);
        // Unlike a fault queued for the next request, this mode stays on until it is set anew or
        // cleared, so repeated requests for a token are answered with forgeries too.
        backend.SetFaultMode(token, *StandInBackend::ParseFaultMode(mode));
        EXPECT_FALSE(SignInWithGoogle());
        EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    }
    // Cleared so that the real player can sign in; the renewals below need somebody to be signed
    // in.
    backend.SetFaultMode(token, std::nullopt);
    ASSERT_TRUE(SignInWithGoogle());

    for (const char* mode : {"wrong-signature", "another-player"})
    {
        SCOPED_TRACE(mode);
        backend.SetFaultMode(token, *StandInBackend::ParseFaultMode(mode));
        // Makes the token expire on both clocks, so that the return to the foreground asks for a
        // renewal and is given the forged one.
        Time::Skip(2 * 3600);
        backend.Skip(2 * 3600);
        ComeBackToTheForeground();
        StepSeconds(5);
        // Whether the player is still signed in is left open here. What matters is that a
        // signed-in user is never the other person.
        if (TheAccount()->IsUserLoggedIn())
            EXPECT_EQ(TheAccount()->GetExternalUser()->id, Me());
    }
    EXPECT_EQ(stranger(), 0);
}

TEST_F(GoogleSignins, AProviderThatHangsHoldsUpNeitherTheGameNorTheNextSignIn)
{
    // The hang is used up by the boot's request, so the later sign-in finds a provider that
    // answers.
    backend.FailNext(std::string(StandInIdentity::folder) + "/.well-known/openid-configuration",
                     StandInBackend::Fault::Hang);
    // Measured by real time, since the game's own seconds are stepped by the test and would not
    // show a frame that blocked. Two stepped seconds must take less than 15 real ones along with
    // the boot.
    const auto started = std::chrono::steady_clock::now();
    BootOnline();
    StepSeconds(2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15)) << "Frames did not wait";
    EXPECT_FALSE(platform::OAuthPlugin::Instance().IsInitialized()) << "The first initialization still waits";

    EXPECT_TRUE(SignInWithGoogle()) << "A sign-in initializes on its own";
    EXPECT_EQ(TheAccount()->GetExternalUser()->accountType, "google");
}

TEST(GoogleBackendChecks, OnlyATokenOfTheProviderForTheClientAndThePersonIsTaken)
{
    StandInBackend backend;
    StandInIdentity& identity = backend.Identity();
    const std::string me = StandInIdentity::SubjectOf("Sample Player");
    // Changes one claim and signs the result anew, so the signature is right and that claim alone
    // can be the reason for a refusal.
    const auto with = [&](std::string_view claim, Any value) {
        const Ref<JsonMap> claims = identity.ClaimsFor("Sample Player");
        claims->Set(std::string(claim), std::move(value));
        return identity.Sign(*claims);
    };
    std::string tampered = identity.Sign(*identity.ClaimsFor("Sample Player"));
    // Changes the lowest bit of the third character of the payload, a 'J' to a 'K' for example,
    // and leaves the signature as it was, so the two no longer match.
    tampered[tampered.find('.') + 3] ^= 1;

    EXPECT_TRUE(identity.IsValidIdToken(identity.Sign(*identity.ClaimsFor("Sample Player")), me));
    // Thirty seconds past the expiry still pass and the ninety of the list below do not, which
    // puts the tolerated skew between the two.
    EXPECT_TRUE(identity.IsValidIdToken(with("exp", backend.NowInSeconds() - 30), me)) << "A minute of skew";
    // Each entry breaks one condition. The token for the other person is correctly signed and
    // fails only because it is checked against this player's id.
    for (const auto& [token, why] : {std::pair(tampered, "tampered"),
                                     {with("exp", backend.NowInSeconds() - 90), "expired"},
                                     {with("aud", "another-client"), "another audience"},
                                     {with("iss", "https://elsewhere.test"), "another issuer"},
                                     {identity.Sign(*identity.ClaimsFor("Someone Else")), "another subject"},
                                     {std::string("a.b.c"), "no token"}})
        EXPECT_FALSE(identity.IsValidIdToken(token, me)) << why;
}

TEST_F(GoogleSignins, ATokenThatTheBackendRefusesLogsOutWithANote)
{
    BootOnline();
    ASSERT_TRUE(SignInWithGoogle());

    // Expired by the backend's clock, which has run ahead, though not yet by the phone's.
    backend.Skip(2 * 3600);
    const Ref<JsonMap> claims = backend.Identity().ClaimsFor("Sample Player");
    // The backend is two hours ahead, so an hour before its time is still an hour ahead of the
    // phone's. The game sees a token that holds and sends it, and the backend refuses it.
    claims->Set("exp", backend.NowInSeconds() - 3600);
    // Replaces the answer to the next renewal only, which is the one that the return to the
    // foreground asks for.
    backend.AnswerNext("/identity/token", WriteJson(JsonMap::Of({{"id_token", backend.Identity().Sign(*claims)},
                                                                 {"access_token", "a"},
                                                                 {"expires_in", 3600}})));
    ComeBackToTheForeground();
    Synchronize();
    StepSeconds(1);
    // The refusal has to come from the backend, as the game had no reason to hold the token back.
    // It signs the player out and leaves a note that names the account type.
    EXPECT_EQ(backend.Calls(registerUser).back().returnCode, -13);
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    EXPECT_EQ(Note(), (LogoutNotificationDTO{LogoutNotificationDTO::LogoutType::Natively, "google"}));
}

TEST_F(GoogleSignins, AGameLeftOpenPastItsTokensHourRefreshesItBeforeTheBackendIsSentIt)
{
    const std::size_t registrations = SignInAndLeaveTheGameOpenPastTheTokensHour();
    // Read after the helper, whose own return to the foreground has refreshed already, so the one
    // more expected below belongs to the synchronization.
    const int refreshes = platform::OAuthPlugin::Instance().Refreshes();
    Synchronize();
    StepSeconds(1);
    EXPECT_EQ(platform::OAuthPlugin::Instance().Refreshes(), refreshes + 1);
    const std::vector<StandInBackend::Call> calls = backend.Calls(registerUser);
    // Exactly one call more: the registration left over is sent once, with the new token. A
    // refused attempt with the old one would make it two.
    ASSERT_EQ(calls.size(), registrations + 1);
    EXPECT_EQ(calls.back().returnCode, 0);
    EXPECT_TRUE(backend.Identity().IsValidIdToken(calls.back().body->GetMap("user")->GetString("accessToken"), Me()));
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
}

TEST_F(GoogleSignins, ARenewalThatHadExpiredWhenItCameIsAskedForAgainBeforeTheBackendIsSentIt)
{
    const std::size_t registrations = SignInAndLeaveTheGameOpenPastTheTokensHour();
    // The renewal's token holds when it is asked for, but the phone sleeps for a day before the game reads the answer.
    backend.AnswerNext(
        "/identity/token",
        WriteJson(JsonMap::Of({{"id_token", backend.Identity().Sign(*backend.Identity().ClaimsFor("Sample Player"))},
                               {"access_token", "a"},
                               {"expires_in", 3600}})));
    const int refreshes = platform::OAuthPlugin::Instance().Refreshes();
    const auto synchronized = New<EnumeratorResult<bool>>();
    // Started as a fiber of its own, because the test has to stop in the middle of the
    // synchronization to let the day pass.
    const auto synchronization = New<Fiber>(Built<ICloudSynchronizer>()->Synchronize(synchronized, true));
    // Stops at the moment when the renewal has been counted. Skipping earlier would let the
    // provider answer by the new time, and skipping later would let the game read the token while
    // it still holds.
    ASSERT_TRUE(StepUntil([&] { return platform::OAuthPlugin::Instance().Refreshes() > refreshes; }));
    Time::Skip(24 * 3600);
    backend.Skip(24 * 3600);
    ASSERT_TRUE(StepUntil([&] { return synchronization->IsTerminated(); }));
    // Called by hand, as the synchronization was started directly here.
    Built<ICloudSynchronizableDataDistributor>()->Deliver();

    // One refresh brought the token that had expired by the time it was read, the second the one
    // that was sent. The backend still sees a single registration and never the stale token.
    EXPECT_EQ(platform::OAuthPlugin::Instance().Refreshes(), refreshes + 2);
    const std::vector<StandInBackend::Call> calls = backend.Calls(registerUser);
    ASSERT_EQ(calls.size(), registrations + 1);
    EXPECT_EQ(calls.back().returnCode, 0);
    EXPECT_TRUE(backend.Identity().IsValidIdToken(calls.back().body->GetMap("user")->GetString("accessToken"), Me()));
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_FALSE(Note());
}

TEST_F(GoogleSignins, ATokenThatExpiresWhileItsRegistrationWaitsForItsTurnIsRenewedAndSentAgain)
{
    BootOnline();
    ASSERT_TRUE(SignInWithGoogle());
    StopWaitingForTheServer();
    const std::size_t registrations = backend.Calls(registerUser).size();
    // Kept to tell the two registrations apart: the first must carry this token and the second
    // must not.
    const std::string token = *TheAccount()->GetExternalUser()->accessToken;
    const int refreshes = platform::OAuthPlugin::Instance().Refreshes();

    // A request of the same priority that the server does not answer holds the registration back, while the phone
    // sleeps past the token's hour.
    backend.FailNext("/profile/v1/get", StandInBackend::Fault::Hang);
    const auto ahead = New<Fiber>(
        Built<cloud::IRequestFactory>()->CreateGetProfileRequest({}, cloud::RequestPriority::Default)->Execute());
    // The request ahead has to reach the backend before the registration is started, or the
    // registration could go first and would not wait.
    ASSERT_TRUE(Eventually([&] { return backend.Calls("/profile/v1/get").size() == 1; }));
    const auto state = New<EnumeratorResult<ResultState>>();
    const auto registration = New<Fiber>(Built<IUserRegistrator>()->CreateOrUpdateUser({}, state));
    // A few frames in which the registration could have gone out; the count shows that it did not.
    // The token was therefore chosen before the clocks are moved.
    Step(5);
    ASSERT_EQ(backend.Calls(registerUser).size(), registrations) << "The registration waits for its turn";
    // Both clocks move, so the phone as well as the backend sees the token as expired when the
    // registration is sent.
    Time::Skip(2 * 3600);
    backend.Skip(2 * 3600);
    ASSERT_TRUE(StepUntil([&] { return registration->IsTerminated(); }));

    const std::vector<StandInBackend::Call> calls = backend.Calls(registerUser);
    // The old count is the index of the first new call. With 2 registrations before, calls[2] is
    // the refused one and calls[3], the last, is the one sent again.
    ASSERT_EQ(calls.size(), registrations + 2);
    EXPECT_EQ(calls[registrations].body->GetMap("user")->GetString("accessToken"), token);
    EXPECT_EQ(calls[registrations].returnCode, -13) << "Expired on its way";
    EXPECT_EQ(calls.back().returnCode, 0);
    EXPECT_NE(calls.back().body->GetMap("user")->GetString("accessToken"), token);
    // One renewal is enough for the second attempt, and the caller learns only of the success, not
    // of the refusal in between.
    EXPECT_EQ(platform::OAuthPlugin::Instance().Refreshes(), refreshes + 1);
    EXPECT_EQ(state->value, ResultState::Success);
    StepSeconds(1);
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_TRUE(TheAccount()->HasValidCloudUser());
    // The refusal was answered by a renewal, so it must not leave the note that a lasting one
    // does.
    EXPECT_FALSE(Note());
}

TEST_F(GoogleSignins, AnExpiredTokenThatCannotBeRenewedOfflineStaysHereAndThePlayerSignedIn)
{
    const std::size_t registrations = SignInAndLeaveTheGameOpenPastTheTokensHour();
    // Fails one renewal as a lost connection does. That says nothing about the grant, so the
    // account and its cloud user must stay, while the expired token is not sent.
    backend.FailNext("/identity/token", StandInBackend::Fault::ConnectionError);
    Synchronize();
    StepSeconds(1);
    EXPECT_EQ(backend.Calls(registerUser).size(), registrations) << "Nothing that the backend would refuse";
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_TRUE(TheAccount()->HasValidCloudUser());
    EXPECT_FALSE(Note());

    // Online again, the next synchronization renews the token and sends it.
    Synchronize();
    StepSeconds(1);
    const std::vector<StandInBackend::Call> calls = backend.Calls(registerUser);
    // The fault is used up, so this time the renewal succeeds, and the registration that was held
    // back goes out once.
    ASSERT_EQ(calls.size(), registrations + 1);
    EXPECT_EQ(calls.back().returnCode, 0);
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
}

TEST_F(GoogleSignins, AnExpiredTokenWhoseRenewalTheProviderRefusesSignsOutWithANote)
{
    const std::size_t registrations = SignInAndLeaveTheGameOpenPastTheTokensHour();
    // The provider now refuses the renewal itself instead of being out of reach, and that is the
    // difference between signing out here and staying signed in offline.
    backend.Identity().Revoke();
    Synchronize();
    StepSeconds(1);
    EXPECT_EQ(backend.Calls(registerUser).size(), registrations) << "The expired token was not sent";
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    // The stored Google user has to go along with the account's login; left behind, it would let a
    // later sign-in succeed without asking the provider.
    EXPECT_FALSE(Built<IGoogleSynchronizationFacade>()->GetCurrentGoogleUser());
    EXPECT_EQ(Note(), (LogoutNotificationDTO{LogoutNotificationDTO::LogoutType::Natively, "google"}));
}

TEST_F(GoogleSignins, ARevokedGrantLogsOutAtTheNextForegroundAndTheNoticeSignsInAgain)
{
    BootOnline();
    ASSERT_TRUE(SignInWithGoogle());
    int loggedOut = 0;
    // Subscribed after the sign-in, to count how often the logout is told over all the returns
    // below.
    Built<IExternalAccountRepository>()->AccountLoggedOut.Subscribe([&](const std::string&) { ++loggedOut; });

    // Meant for the first return only. It comes before the revocation, to show that the same
    // refresh ends the session for one kind of failure and not for the other.
    backend.FailNext("/identity/token", StandInBackend::Fault::ConnectionError);
    ComeBackToTheForeground();
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn()) << "A network failure changes nothing";

    backend.Identity().Revoke();
    ComeBackToTheForeground();
    // The second return finds nobody signed in and must not tell of the logout again, hence the
    // count of 1 below.
    ComeBackToTheForeground();
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    EXPECT_FALSE(TheAccount()->HasValidCloudUser());
    EXPECT_FALSE(Built<IGoogleSynchronizationFacade>()->GetCurrentGoogleUser());
    EXPECT_EQ(loggedOut, 1);
    EXPECT_EQ(Note(), (LogoutNotificationDTO{LogoutNotificationDTO::LogoutType::Natively, "google"}));

    // The pending note is shown when this placement runs, not at the logout itself, so the view is
    // looked for only after it.
    const auto placement = New<Fiber>(Built<ads::IPlacementRunner>()->Run(ads::Placements::PreAnimateAvatar));
    StepSeconds(1);
    ASSERT_TRUE(ui::UIViewManager::Instance()->FindView<LogoutNativelyNotificationView>());
    Tap("Confirm");
    // Confirming the notice starts a new sign-in, which takes some frames, so the test steps until
    // the account has its user.
    ASSERT_TRUE(StepUntil([] { return TheAccount()->IsUserLoggedIn(); }));
    EXPECT_EQ(TheAccount()->GetExternalUser()->accountType, "google");
}

TEST_F(GoogleSignins, ThePlayersOwnPictureIsDownloadedOnceAndOthersGetAStablePortrait)
{
    BootOnline();
    ASSERT_TRUE(SignInWithGoogle());
    const Weak<RecordingWidget> mine = Portrait(Me());
    EXPECT_THAT(mine->shown, ElementsAre("loading", "texture"));
    EXPECT_EQ(mine->last->Width(), 48);
    // A second widget for the same id gets the picture while the provider's count stays at 1, so
    // it was not downloaded again.
    EXPECT_EQ(Portrait(Me())->last->Width(), 48);
    EXPECT_EQ(backend.Identity().PicturesServed(), 1);

    // For an id that is not the player's, nothing is requested from the provider: the count is
    // still 1 at the end. The portrait differs from the player's own picture and is the same
    // texture each time it is asked for.
    const Weak<RecordingWidget> other = Portrait("someone-else");
    EXPECT_THAT(other->shown.front(), "loading");
    EXPECT_NE(other->last, mine->last);
    EXPECT_EQ(Portrait("someone-else")->last, other->last);
    EXPECT_EQ(backend.Identity().PicturesServed(), 1);
}

} // namespace
} // namespace fizzmere::accounts
