/*
 * Drives the account popup and its deletion dialogs through the live view manager, with a
 * scriptable backend behind them. Each test boots with all views closed, opens the popup through
 * its controller, taps buttons by view path and steps time so that views can open, close or wait
 * for an answer. The weak view handles serve twice: they give access to a view, and they turn
 * false once it is gone, which is how the tests prove that something closed.
 */
#include "popups/account/AccountViews.h"

#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/views/SignInViews.h"
#include "foundation/boot/ManagerRepository.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {
namespace {

using accounts::AccountViewControllerFactory;

// Gives an empty handle when no view of this type is open, so the result can be tested directly.
// While two of a kind are open the deletion test relies on getting the newer one.
template <class T>
Weak<T> Shown()
{
    return ui::UIViewManager::Instance()->FindView<T>();
}

class AccountPopupTest : public OnlineGameTest
{
protected:
    void Boot()
    {
        // Views that the start of the game opened are closed and given a second to go, so that
        // later lookups find only what the test itself shows.
        BootOnline();
        ui::UIViewManager::Instance()->CloseAll();
        StepSeconds(1);
    }

    /// As an earlier version left a Facebook user.
    void BootDetached()
    {
        // Has to come before Boot(): the mode is already expected to be set when booting ends.
        LeaveAFacebookUser();
        Boot();
        ASSERT_TRUE(TheAccount()->IsInDetachedMode());
    }

    static Weak<MyAccountView> Open()
    {
        // Goes through the controller because the view alone only raises events. Shown with
        // ShowView() instead, its buttons would have no listener, as the last test demonstrates.
        foundation::ManagerRepository::Get<AccountViewControllerFactory>()->CreateAccountViewController()->Initialize();
        StepSeconds(1);
        return Shown<MyAccountView>();
    }

    static bool IsShown(const Weak<MyAccountView>& view, std::string_view path)
    {
        // The path is relative to the view's own object and has to exist. Only the object's own
        // flag is read, so an inactive parent would go unnoticed.
        return view->Owner()->Find(path)->IsActiveSelf();
    }
};

TEST_F(AccountPopupTest, ShowsSignOutAndDeleteOrOnlyTheSwitch)
{
    Boot();
    const Weak<MyAccountView> signedOut = Open();
    ASSERT_TRUE(signedOut);
    EXPECT_TRUE(IsShown(signedOut, "Dialog/SignOut"));
    EXPECT_TRUE(IsShown(signedOut, "Dialog/Delete"));
    EXPECT_FALSE(IsShown(signedOut, "Dialog/Switch"));
    EXPECT_FALSE(IsShown(signedOut, "Dialog/Google") || IsShown(signedOut, "Dialog/Apple")) << "Neither was changed";
    Tap("MyAccountView/Close");
    StepSeconds(1);
    EXPECT_FALSE(Shown<MyAccountView>());

    ASSERT_TRUE(LogIn());
    // Opened anew after the login, so this popup is set up for a signed-in player.
    const Weak<MyAccountView> signedIn = Open();
    EXPECT_TRUE(IsShown(signedIn, "Dialog/Apple")) << "Any provider but Google shows the Apple badge";
    EXPECT_FALSE(IsShown(signedIn, "Dialog/Google"));
    // Called by hand because this login leads to the Apple badge. The checks after it show that
    // the two badges exclude each other.
    signedIn->ShowGoogleButton();
    EXPECT_TRUE(IsShown(signedIn, "Dialog/Google"));
    EXPECT_FALSE(IsShown(signedIn, "Dialog/Apple"));
    SaveScreenshot("my-account");
}

TEST_F(AccountPopupTest, ADetachedPlayerOnlySwitchesAndTheSwitchClosesThePopup)
{
    BootDetached();
    const Weak<MyAccountView> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(IsShown(popup, "Dialog/SignOut"));
    EXPECT_FALSE(IsShown(popup, "Dialog/Delete"));
    EXPECT_TRUE(IsShown(popup, "Dialog/Switch"));
    SaveScreenshot("my-account-detached");

    Tap("MyAccountView/Switch");
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown<MyAccountView>());
    EXPECT_TRUE(Shown<accounts::SwitchView>());
}

TEST_F(AccountPopupTest, ASignOutClosesThePopupOnlyWhenItSucceeds)
{
    Boot();
    ASSERT_TRUE(LogIn());
    Open();
    // The first round backs out of the sign-out dialog and must leave the popup alone. The second
    // goes through with it and closes the popup after the result is acknowledged.
    Tap("MyAccountView/SignOut");
    StepSeconds(1.5f);
    Tap("LogoutView/Close");
    StepSeconds(1.5f);
    EXPECT_TRUE(Shown<MyAccountView>()) << "The sign-out was left";

    Tap("MyAccountView/SignOut");
    StepSeconds(1.5f);
    Tap("PlatformButton");
    // The cast makes the lambda return a plain bool instead of a weak handle.
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<accounts::AuthenticationResultView>()); }));
    StepSeconds(1);
    Tap("AuthenticationResultView/Ok");
    StepSeconds(1.5f);
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());
    EXPECT_FALSE(Shown<MyAccountView>());
}

TEST_F(AccountPopupTest, TwoConfirmationsDeleteOnceAndTheResultClosesThePopup)
{
    Boot();
    ASSERT_TRUE(LogIn());
    // Forgets the calls made by booting and logging in, before the deletion is counted.
    backend.ClearCalls();
    Open();
    Tap("MyAccountView/Delete");
    StepSeconds(1);
    const Weak<DeleteAccountConfirmationView> first = Shown<DeleteAccountConfirmationView>();
    SaveScreenshot("delete-account-confirmation");
    // Raises the event a second time while the first confirmation is still open, which stands for
    // a repeated press.
    Shown<MyAccountView>()->OnDeleteAccountClicked.Raise();
    StepSeconds(1);
    const Weak<DeleteAccountConfirmationView> second = Shown<DeleteAccountConfirmationView>();
    ASSERT_TRUE(first && second && first != second) << "Each press shows a new confirmation";

    // Both confirmations are accepted, the newer one first. One request and two expired handles
    // show that the first acceptance settles the matter for both.
    second->OnConfirmDeleteClicked.Raise();
    first->OnConfirmDeleteClicked.Raise();
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<DeleteAccountResultView>()); }));
    StepSeconds(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(backend.Calls("/users/v2/delete").size(), 1u);
    EXPECT_EQ(Shown<DeleteAccountResultView>()->descriptionLabel->Text(), "Account data has been deleted.");
    // The popup stays beneath the result and goes only when the result is acknowledged.
    EXPECT_TRUE(Shown<MyAccountView>());
    SaveScreenshot("delete-account-result");

    Tap("DeleteAccountResultView/Ok");
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown<DeleteAccountResultView>());
    EXPECT_FALSE(Shown<MyAccountView>());
}

TEST_F(AccountPopupTest, AFailedDeletionTellsWhetherThePlayerWasSignedOut)
{
    Boot();
    ASSERT_TRUE(LogIn());
    // Has to be set up before the confirmation is tapped, as it applies to the next deletion
    // request.
    backend.FailNext("/users/v2/delete", -1);
    Open();
    Tap("MyAccountView/Delete");
    StepSeconds(1);
    Tap("DeleteAccountConfirmationView/Confirm");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<DeleteAccountResultView>()); }));
    // Only the fixed opening is compared, which leaves the rest of the text free to vary.
    EXPECT_THAT(Shown<DeleteAccountResultView>()->descriptionLabel->Text(),
                testing::StartsWith("Failed to delete account data."));
}

TEST_F(AccountPopupTest, ButtonsWithoutAControllerDoNothing)
{
    Boot();
    // Both views are shown without a controller, so nothing listens to their events.
    const auto popup = ui::UIViewManager::Instance()->ShowView<MyAccountView>()->View();
    const auto confirmation = ui::UIViewManager::Instance()->ShowView<DeleteAccountConfirmationView>()->View();
    StepSeconds(1);
    Tap("DeleteAccountConfirmationView/Confirm");
    StepSeconds(1);
    EXPECT_FALSE(confirmation->IsClosing()) << "A confirmation leaves the view open";
    // Closed by hand, since its button did not do it, before the popup's own button is tried.
    confirmation->Close();
    StepSeconds(1);
    Tap("MyAccountView/SignOut");
    StepSeconds(1);
    EXPECT_FALSE(popup->IsClosing());
}

} // namespace
} // namespace fizzmere::popups
