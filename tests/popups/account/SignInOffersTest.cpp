/*
 * Follows the offers to sign in from the settings and from the popup for missing lives, through
 * the login dialogs and back. A test shows one of these views, taps its offer, lets the shared
 * sign-in helper finish the dialogs and then inspects the same view again. Because the handle is
 * kept and the view is not shown a second time, the checks prove that an open view changes its
 * buttons when the login state changes.
 */
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/views/SignInViews.h"
#include "popups/account/AccountViews.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/settings/SettingsView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewLayer.h"

namespace fizzmere::popups {
namespace {

template <class T>
Weak<T> Shown()
{
    return ui::UIViewManager::Instance()->FindView<T>();
}

/// The places where the game offers to sign in.
class SignInOffersTest : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        BootOnline();
        // Set before an offer is tapped, because SignIn() expects the login dialog to come without
        // an introduction before it.
        runtime::VelmoraPlayerPrefs::SetBool("AuthenticationInfoViewWasShown", true);
    }

    template <class T>
    Weak<T> Show()
    {
        // Starts from an empty screen, so the handle returned at the end can only belong to the
        // view shown here.
        ui::UIViewManager::Instance()->CloseAll();
        StepSeconds(1);
        ui::UIViewManager::Instance()->ShowView<T>();
        StepSeconds(1);
        return Shown<T>();
    }

    static bool IsShown(const Weak<ui::UIView>& view, std::string_view path)
    {
        // Searches at any depth by bare name, so callers need not know the layout of the view.
        return view->Owner()->FindDescendant(path)->IsActiveSelf();
    }

    /// Through the sign-in dialog that the offer opened.
    static void SignIn()
    {
        // An offer must have been tapped already. Each wait ends on the view that the next tap
        // needs, and the pause after it lets that view settle.
        ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<accounts::LoginView>()); }, 5));
        StepSeconds(1);
        Tap("LoginView/Button 000");
        ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<accounts::AuthenticationResultView>()); }));
        StepSeconds(1);
        Tap("AuthenticationResultView/Ok");
        StepSeconds(1.5f);
    }
};

TEST_F(SignInOffersTest, TheSettingsSignInAndThenOpenTheAccount)
{
    const Weak<SettingsView> settings = Show<SettingsView>();
    EXPECT_TRUE(IsShown(settings, "SignIn"));
    EXPECT_FALSE(IsShown(settings, "Account"));
    SaveScreenshot("settings-signed-out");

    Tap("SettingsView/SignIn");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<accounts::LoginView>()); }, 5));
    // Taken while the dialog is open and kept, so the same quad can be seen off now and on again
    // after the sign-in.
    const Weak<SceneObject> backfill =
        ui::UIViewManager::Instance()->GetViewLayer(*settings)->Owner()->Find("[BackFillQuad]");
    EXPECT_FALSE(backfill->IsActiveSelf()) << "The dialogs dim the screen themselves";
    // Its first wait is already met here and passes at once.
    SignIn();
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_TRUE(backfill->IsActiveSelf());
    // The settings were never closed, so this reads the swap of the two buttons on the open view.
    EXPECT_FALSE(IsShown(settings, "SignIn"));
    EXPECT_TRUE(IsShown(settings, "Account"));
    SaveScreenshot("settings-signed-in");

    Tap("SettingsView/Account");
    StepSeconds(1);
    EXPECT_TRUE(Shown<MyAccountView>());
    Tap("MyAccountView/SignOut");
    StepSeconds(1.5f);
    Tap("PlatformButton");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<accounts::AuthenticationResultView>()); }));
    StepSeconds(1);
    Tap("AuthenticationResultView/Ok");
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown<MyAccountView>());
    EXPECT_TRUE(IsShown(settings, "SignIn")) << "Back on the settings after signing out";
}

TEST_F(SignInOffersTest, NoMoreLivesOffersTheSignInUntilTheCatSleeps)
{
    const Weak<NoMoreLivesView> lives = Show<NoMoreLivesView>();
    EXPECT_TRUE(IsShown(lives, "ConnectButton"));
    EXPECT_TRUE(IsShown(lives, "ConnectText"));
    EXPECT_FALSE(IsShown(lives, "SleepingCat"));
    SaveScreenshot("no-more-lives-offer");

    Tap("NoMoreLivesView/ConnectButton");
    SignIn();
    // Asserted rather than expected, because the checks below dereference the handle.
    ASSERT_TRUE(lives) << "The popup stays open";
    EXPECT_FALSE(IsShown(lives, "ConnectButton"));
    EXPECT_FALSE(IsShown(lives, "ConnectText"));
    EXPECT_TRUE(IsShown(lives, "SleepingCat"));
    SaveScreenshot("no-more-lives-cat");
}

} // namespace
} // namespace fizzmere::popups
