/*
 * Runs the sign-in, sign-out and switch flows from end to end: a test starts a controller's
 * routine on the fixture's fiber, steps time, taps widgets by path, then reads the result and the
 * views still open. One fiber and one result holder serve a whole test, so flows run one after
 * another and a later flow overwrites the value of an earlier one. A stored preference decides
 * whether the information view comes before the login view. ConfirmResult belongs at the end of a
 * flow that leads to a result view, because it taps that view away and waits for the fiber to
 * finish.
 */
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/authentication_views/PlatformButton.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/views/SignInViews.h"
#include "foundation/fibers/Fiber.h"
#include "platform/oauth/OAuthPlugin.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"

namespace fizzmere::accounts {
namespace {

using enum AuthenticationType;

// Looks the view up anew on each call. The weak handle tests false when no such view is found, so
// it serves both as a question and as the way to a view's widgets.
template <class T>
Weak<T> Shown()
{
    return ui::UIViewManager::Instance()->FindView<T>();
}

class AuthenticationFlowsTest : public OnlineGameTest
{
protected:
    void SetUp() override
    {
        BootOnline();
        // Whatever the boot opened is closed, and a second is stepped so that closing can finish.
        // Otherwise the taps and the stack count in the tests could meet a view that no flow
        // opened.
        ui::UIViewManager::Instance()->CloseAll();
        StepSeconds(1);
    }

    static Ref<IAuthenticationControllerFactory> Factory() { return Built<IAuthenticationControllerFactory>(); }

    // Sets the same flag that a confirmed information view leaves behind, so a sign-in started
    // afterwards goes straight to its login view.
    static void SkipTheInformation() { runtime::VelmoraPlayerPrefs::SetBool("AuthenticationInfoViewWasShown", true); }

    // Steps far enough for the flow's first view to come in before the test taps it. Tests that
    // must act while a view is still coming in or animating call fiber->Start themselves.
    void Start(Routine flow)
    {
        fiber->Start(std::move(flow));
        StepSeconds(1.5f);
    }

    /// The result view's text, after which it is closed.
    std::string ConfirmResult()
    {
        // The result view comes only after the provider's answer has been handled, so its arrival
        // is polled for instead of being given a fixed time.
        EXPECT_TRUE(StepUntil([] { return static_cast<bool>(Shown<AuthenticationResultView>()); }));
        StepSeconds(1);
        // The text is copied before the tap, because the view and its label may be gone once Ok
        // has closed it.
        const std::string text = Shown<AuthenticationResultView>()->info->Text();
        Tap("AuthenticationResultView/Ok");
        EXPECT_TRUE(StepUntil([this] { return fiber->IsTerminated(); }));
        return text;
    }

    // Steps a second before looking, so that a view which is just closing does not count as left
    // over.
    static bool NoDialogIsLeft()
    {
        StepSeconds(1);
        return !Shown<InfoView>() && !Shown<LoginView>() && !Shown<LogoutView>() && !Shown<SwitchView>() &&
               !Shown<AuthenticationResultView>() && !Shown<AlreadyLoggedInToThisAccountTypeView>();
    }

    Ref<Fiber> fiber = New<Fiber>();
    // The flows write their outcome here. The reference is const but the value is not, so after a
    // second flow it holds that flow's outcome.
    const AuthenticationResultHolder result = New<EnumeratorResult<AuthenticationResult>>();
};

TEST_F(AuthenticationFlowsTest, FirstSignInShowsTheInformationOnceAndSignsIn)
{
    Start(Factory()->CreateAuthenticationController()->AuthenticateBasedOnLoginState(result));
    ASSERT_TRUE(Shown<InfoView>());
    EXPECT_FALSE(Shown<LoginView>());
    SaveScreenshot("sign-in-information");
    Tap("InfoView/Ok");
    StepSeconds(1);
    ASSERT_TRUE(Shown<LoginView>());
    // The flag is already stored once Ok has led on to the login view, before any provider is
    // chosen.
    EXPECT_TRUE(runtime::VelmoraPlayerPrefs::GetBool("AuthenticationInfoViewWasShown"));
    EXPECT_TRUE(Shown<LoginView>()->disclaimerInfo->Owner()->IsActiveSelf()) << "Google and the test's provider";
    SaveScreenshot("sign-in-login");

    // Buttons are numbered from 000 in the order of the offered providers: 000 is google and 001
    // is the test's own provider.
    Tap("LoginView/Button 000");
    EXPECT_EQ(ConfirmResult(), "You have succesfully signed in to Google.");
    EXPECT_EQ(result->value, (AuthenticationResult{Login, true, "google"}));
    EXPECT_TRUE(TheAccount()->IsUserLoggedIn());
    EXPECT_TRUE(NoDialogIsLeft());

    // Signing out first means that the information view stays away because of the stored flag, not
    // because somebody is signed in.
    RunToEnd(TheAccount()->DoLogout(New<EnumeratorResult<bool>>()));
    Start(Factory()->CreateLoginViewController()->Login(result));
    EXPECT_FALSE(Shown<InfoView>()) << "The information shows before the first sign-in only";
    EXPECT_TRUE(Shown<LoginView>());
}

TEST_F(AuthenticationFlowsTest, AnInformationCloseWaitsForThePanelsAndTheInfoButtonOpensItBeside)
{
    Start(Factory()->CreateInfoViewController()->Show({"test", "google"}));
    const Weak<InfoView> info = Shown<InfoView>();
    ASSERT_TRUE(info);
    fiber->Terminate();
    // The handle taken before the termination must have gone empty by itself, which shows that
    // ending the fiber also closed the view.
    StepSeconds(1);
    EXPECT_FALSE(info) << "A terminated information view is closed";

    fiber->Start(Factory()->CreateInfoViewController()->Show({"google"}));
    // A single step instead of Start's 1.5 seconds, so that the first tap on Ok lands while the
    // panels are still ticking their check marks. Half a second later the view must still be
    // there; after one more second Ok ends the flow.
    Step();
    Tap("InfoView/Ok");
    StepSeconds(0.5f);
    EXPECT_TRUE(Shown<InfoView>()) << "The check marks are still animating";
    StepSeconds(1);
    Tap("InfoView/Ok");
    EXPECT_TRUE(StepUntil([this] { return fiber->IsTerminated(); }, 5));

    SkipTheInformation();
    Start(Factory()->CreateAuthenticationController()->AuthenticateBasedOnLoginState(result));
    // The two presses are half a second apart. Had each opened a view, the one tap on Ok further
    // down would close only one of them and Shown would still find the other.
    Tap("LoginView/Info");
    StepSeconds(0.5f);
    Tap("LoginView/Info");
    StepSeconds(2);
    EXPECT_TRUE(Shown<InfoView>());
    Tap("InfoView/Ok");
    StepSeconds(1);
    EXPECT_FALSE(Shown<InfoView>()) << "A second press opened no second view";
    EXPECT_TRUE(Shown<LoginView>());
}

TEST_F(AuthenticationFlowsTest, AClosedOrFailedSignInReportsAFailure)
{
    SkipTheInformation();
    Start(Factory()->CreateAuthenticationController()->AuthenticateBasedOnLoginState(result));
    Tap("LoginView/Close");
    EXPECT_TRUE(StepUntil([this] { return fiber->IsTerminated(); }, 5));
    // No provider was chosen before the close, so the type is empty. The failures below happen
    // after a choice and name their provider.
    EXPECT_EQ(result->value, (AuthenticationResult{Login, false, ""}));
    EXPECT_TRUE(NoDialogIsLeft()) << "No result view follows a close";

    // Set before the button is tapped, because the tap is what asks the plugin for an account.
    platform::OAuthPlugin::Instance().SetNextAnswer({platform::AccountChoice::Cancel});
    Start(Factory()->CreateAuthenticationController()->AuthenticateBasedOnLoginState(result));
    Tap("LoginView/Button 000");
    EXPECT_EQ(ConfirmResult(), "An error occurred when trying to sign in to Google.");
    EXPECT_EQ(result->value, (AuthenticationResult{Login, false, "google"}));
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());

    // This time the test's own provider turns the sign-in down, so the failure comes by another
    // route than the cancelled account choice above.
    provider->refuses = true;
    Start(Factory()->CreateAuthenticationController()->AuthenticateBasedOnLoginState(result));
    Tap("LoginView/Button 001");
    EXPECT_EQ(ConfirmResult(), "An error occurred when trying to sign in to test.") << "An unknown type shows as it is";
    EXPECT_EQ(result->value, (AuthenticationResult{Login, false, "test"}));
}

TEST_F(AuthenticationFlowsTest, SignsOutOfTheFirstSignedInProvider)
{
    ASSERT_TRUE(LogIn());
    Start(Factory()->CreateAuthenticationController()->AuthenticateBasedOnLoginState(result));
    ASSERT_TRUE(Shown<LogoutView>());
    SaveScreenshot("sign-out");
    Tap("PlatformButton");
    EXPECT_EQ(ConfirmResult(), "You have succesfully signed out.");
    // LogIn signs in with the test's provider, hence the type "test" here.
    EXPECT_EQ(result->value, (AuthenticationResult{Logout, true, "test"}));
    EXPECT_FALSE(TheAccount()->IsUserLoggedIn());

    // A count of 0 means that the routine ended without needing a step, so no view was waited for.
    // The holder is still written: the earlier success is replaced by a failure with an empty
    // type.
    EXPECT_EQ(RunToEnd(Factory()->CreateLogoutViewController()->Logout(result)), 0) << "Nobody is signed in";
    EXPECT_EQ(result->value, (AuthenticationResult{Logout, false, ""}));
}

TEST_F(AuthenticationFlowsTest, ASwitchToAnAccountOfAnotherPlayerAsksAgainUntilClosed)
{
    ASSERT_TRUE(LogIn());
    const auto state = Built<IPlatformAuthenticationViewsSwitchFlowState>();

    Start(Factory()->CreateSwitchViewController()->ShowView(result));
    ASSERT_TRUE(Shown<SwitchView>());
    EXPECT_TRUE(state->IsRunning);
    SaveScreenshot("switch");
    // Every Google account belongs to another player now.
    backend.Script("/users/v4/create-or-update", R"({"returnCode": -21, "errorInfo": "Taken"})");
    Tap("PlatformButton");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<AlreadyLoggedInToThisAccountTypeView>()); }));
    StepSeconds(1);
    SaveScreenshot("switch-already-connected");
    // The failure is in the holder while the dialog is still open, so it does not depend on how
    // the player answers the dialog.
    EXPECT_EQ(result->value, (AuthenticationResult{Switch, false, "google"}));
    EXPECT_THAT(Shown<AlreadyLoggedInToThisAccountTypeView>()->description->Text(),
                testing::StartsWith("The Google account you want to use is already connected to Velmora.\n"));

    Tap("AlreadyLoggedInToThisAccountTypeView/Accept");
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown<AlreadyLoggedInToThisAccountTypeView>());
    ASSERT_TRUE(Shown<SwitchView>()) << "Accepting offers the choice again";
    // The running state spans the whole loop of choice and refusal. It is cleared only when the
    // flow ends, as checked at the bottom.
    EXPECT_TRUE(state->IsRunning);
    // The scripted refusal still stands, so the same press leads to the same dialog, and this time
    // it is closed instead of accepted.
    Tap("PlatformButton");
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Shown<AlreadyLoggedInToThisAccountTypeView>()); }));
    StepSeconds(1);
    Tap("Close");
    EXPECT_TRUE(StepUntil([this] { return fiber->IsTerminated(); }, 5));
    EXPECT_TRUE(NoDialogIsLeft()) << "No result view follows";
    EXPECT_FALSE(state->IsRunning);
}

TEST_F(AuthenticationFlowsTest, AFlowThatIsEndedClosesItsViewAndItsSwitch)
{
    ASSERT_TRUE(LogIn());
    const auto state = Built<IPlatformAuthenticationViewsSwitchFlowState>();
    // The flows are kept as functions so that each routine and its holder are made only when their
    // turn comes.
    const std::vector<std::function<Routine()>> flows{
        [] { return Factory()->CreateLoginViewController()->Login(New<EnumeratorResult<AuthenticationResult>>()); },
        [] { return Factory()->CreateLogoutViewController()->Logout(New<EnumeratorResult<AuthenticationResult>>()); },
        [] { return Factory()->CreateSwitchViewController()->ShowView(New<EnumeratorResult<AuthenticationResult>>()); },
        [] { return Factory()->CreateAuthenticationResultViewController()->Show({Login, true, "google"}); },
    };
    for (const auto& flow : flows)
    {
        Start(flow());
        // Without an open view at this point, the check after the termination would pass without
        // having proved anything.
        ASSERT_GT(ui::UIViewManager::Instance()->StackCount(), 0);
        fiber->Terminate();
        EXPECT_TRUE(NoDialogIsLeft());
        // Matters most for the switch, which is cut off in the middle here: a state left running
        // would outlive its flow.
        EXPECT_FALSE(state->IsRunning);
    }
    EXPECT_FALSE(runtime::VelmoraPlayerPrefs::GetBool("AuthenticationInfoViewWasShown"))
        << "An information view that was ended did not count";
}

/// A switch of screens closes every view at once, the flow's own too, even while it is still coming in.
TEST_F(AuthenticationFlowsTest, AFlowWhoseViewIsClosedAsItComesInEndsQuietly)
{
    const std::vector<std::function<Routine()>> flows{
        [] { return Factory()->CreateInfoViewController()->Show({"google"}); },
        [] { return Factory()->CreateLoginViewController()->Login(New<EnumeratorResult<AuthenticationResult>>()); },
        [] { return Factory()->CreateLogoutViewController()->Logout(New<EnumeratorResult<AuthenticationResult>>()); },
        [] { return Factory()->CreateSwitchViewController()->ShowView(New<EnumeratorResult<AuthenticationResult>>()); },
        [] { return Factory()->CreateAuthenticationResultViewController()->Show({Login, true, "google"}); },
    };
    // Pass 0 runs all five flows signed out and pass 1 runs them signed in, so both the early
    // exits and the views that need an account are met.
    for (int signedIn = 0; signedIn < 2; ++signedIn)
    {
        // Signed in, the sign-in goes straight to its own view.
        if (signedIn)
        {
            ASSERT_TRUE(LogIn());
            SkipTheInformation();
        }
        for (std::size_t flow = 0; flow < flows.size(); ++flow)
        {
            // The sign-in goes on from its information to its own view, as when the information is closed.
            fiber->Start(flows[flow]());
            // Two closes are enough for the longest case, the signed-out sign-in, which shows its
            // information and then its login view. A flow that has ended leaves the loop early.
            for (int closes = 0; closes < 2 && !fiber->IsTerminated(); ++closes)
            {
                // One step only, so that CloseAll catches the view on its way in.
                Step();
                ui::UIViewManager::Instance()->CloseAll();
                StepSeconds(1);
            }
            EXPECT_TRUE(fiber->IsTerminated()) << "flow " << flow;
            EXPECT_TRUE(NoDialogIsLeft()) << "flow " << flow;
        }
    }
}

TEST_F(AuthenticationFlowsTest, OffersOnlyTheSupportedAndEnabledProviders)
{
    const auto apple = New<TestExternalAccount>("apple");
    apple->isSupported = false;
    // Nothing marks this one as unsupported, yet it gets no button either: being registered is not
    // enough to be offered.
    const auto other = New<TestExternalAccount>("other");
    Built<IExternalAccountRegistry>()->RegisterExternalAccount(apple);
    Built<IExternalAccountRegistry>()->RegisterExternalAccount(other);
    SkipTheInformation();
    Start(Factory()->CreateLoginViewController()->Login(result));
    const auto buttons = Shown<LoginView>()->grid->Owner()->Children();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetComponent<PlatformButton>()->ExternalAccountType(), "google");
    EXPECT_EQ(buttons[1]->GetComponent<PlatformButton>()->ExternalAccountType(), "test");
}

} // namespace
} // namespace fizzmere::accounts
