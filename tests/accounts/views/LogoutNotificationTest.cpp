/*
 * Checks how a forced logout is announced to the player. A notification is first kept as pending,
 * and the avatar placement later turns it into a view, unless one was already shown in this run or
 * the player has signed in again. The fixture runs the placement on a fiber that stays on the open
 * view until a button is tapped or the fiber is terminated.
 */
#include "accounts/account/LogoutNotification.h"

#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/views/LogoutNotificationViews.h"
#include "accounts/views/SignInViews.h"
#include "ads/placements/Placement.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

namespace fizzmere::accounts {
namespace {

class LogoutNoticeTest : public OnlineGameTest
{
protected:
    void SetUp() override { BootOnline(); }

    /// The notice that the placement has opened, if any.
    Weak<LogoutNotificationView> RunPlacement()
    {
        // The fiber is left waiting on the view. The returned reference is weak and turns false
        // once the view is gone, which the termination test relies on.
        fiber->Start(Built<ads::IPlacementRunner>()->Run(ads::Placements::PreAnimateAvatar));
        StepSeconds(1);
        return ui::UIViewManager::Instance()->FindView<LogoutNotificationView>();
    }

    Ref<Fiber> fiber = New<Fiber>();
};

TEST_F(LogoutNoticeTest, OffersToSignInAgainOnceInARun)
{
    EXPECT_FALSE(RunPlacement());
    Built<ILogoutNotification>()->NotifyUserLoggedOutNatively("test");
    ASSERT_TRUE(RunPlacement());
    SaveScreenshot("logout-natively");
    Tap("Confirm");
    StepSeconds(2);
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());

    // The second notice is not shown, but the placement still takes it off the pending state, so
    // it cannot turn up later.
    Built<ILogoutNotification>()->NotifyUserLoggedOutNatively("test");
    EXPECT_FALSE(RunPlacement());
    EXPECT_FALSE(Built<ILogoutNotificationPendingState>()->pending);
}

TEST_F(LogoutNoticeTest, ANoticeThatThePlayersNewSignInAnsweredIsDroppedUnseen)
{
    Built<ILogoutNotification>()->NotifyUserLoggedOutNatively("test");
    // The new sign-in makes the waiting notice pointless. Dropping it must not count as the one
    // showing of the run, which the second half proves.
    ASSERT_TRUE(LogIn());
    EXPECT_FALSE(RunPlacement());
    EXPECT_FALSE(Built<ILogoutNotificationPendingState>()->pending);

    // The next logout's notice is the first one shown.
    const auto loggedOut = New<EnumeratorResult<bool>>();
    fiber->Start(TheAccount()->DoLogout(loggedOut, {}));
    // The logout borrows the placement's fiber, so it has to end before RunPlacement starts that
    // fiber again.
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
    ASSERT_TRUE(loggedOut->value);
    Built<ILogoutNotification>()->NotifyUserLoggedOutNatively("test");
    EXPECT_TRUE(RunPlacement());
}

TEST_F(LogoutNoticeTest, ShowsTheLatestNoticeAndClosesItWhenTerminated)
{
    Built<ILogoutNotification>()->NotifyUserLoggedOutNatively("test");
    // Two notices wait for one placement. The later one replaces the earlier, so the view is of
    // the backend's kind, and the id "google" appears in its text as "Google".
    Built<ILogoutNotification>()->NotifyUserLoggedOutFromGws("google");
    const auto view = Cast<LogoutFromGWSNotificationView>(RunPlacement());
    SaveScreenshot("logout-backend");
    EXPECT_THAT(view->description->Text(), testing::HasSubstr("signed out from Google."));

    // Ending the flow takes its view along. Nothing was confirmed, so nobody is signed in.
    fiber->Terminate();
    StepSeconds(1);
    EXPECT_FALSE(view);
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
}

TEST_F(LogoutNoticeTest, AConfirmedNoticeOfTheBackendOffersEveryProvider)
{
    Built<ILogoutNotification>()->NotifyUserLoggedOutFromGws("google");
    ASSERT_TRUE(RunPlacement());
    Tap("Confirm");
    // Either view counts as the sign-in dialog. The confirmed native notice above signs in
    // directly, while this one lets the player choose.
    EXPECT_TRUE(StepUntil(
        [] {
            return static_cast<bool>(ui::UIViewManager::Instance()->FindView<InfoView>() ||
                                     ui::UIViewManager::Instance()->FindView<LoginView>());
        },
        5))
        << "The sign-in dialog follows";
}

} // namespace
} // namespace fizzmere::accounts
