/*
 * Checks the sign-in views and widgets on their own, without a flow around them: AssetModel
 * creates each one, the test fills it directly and reads back its labels, child buttons, sprites
 * or events. Views that must react to taps are first put on the view manager through ShowLoaded;
 * the others are only created and read. Several initializers are routines and have to be run to
 * their end before the content is complete.
 */
#include "accounts/authentication_views/AuthenticationViews.h"

#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/PlatformButton.h"
#include "accounts/views/SignInViews.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::accounts {
namespace {

using enum AuthenticationType;

class AuthenticationViewsTest : public ViewTest
{
protected:
    // The manager takes the base type, so the view is cast for the call and handed back under its
    // own type. The step gives the view a frame to load before the caller initializes it.
    template <class T>
    Weak<T> ShowLoaded(Weak<T> view)
    {
        views->ShowViewInstance(Cast<ui::UIView>(view));
        Step();
        return view;
    }

    // Reads the types from the grid's children in child order, so comparing the list checks both
    // which buttons exist and how they are ordered.
    static std::vector<std::string> ButtonTypes(const ui::UIView& view)
    {
        std::vector<std::string> types;
        for (const Weak<SceneObject>& child : view.Owner()->FindDescendant("Grid")->Children())
            types.push_back(child->GetComponent<PlatformButton>()->ExternalAccountType());
        return types;
    }

    AssetModel assets;
};

TEST_F(AuthenticationViewsTest, TheLoginViewMakesOneButtonATypeInOrderAndRaisesItsType)
{
    const Weak<LoginView> login = ShowLoaded(Cast<LoginView>(assets.CreateLoginView()));
    RunToEnd(login->Initialize({"facebook", "google", "apple"}));
    EXPECT_EQ(ButtonTypes(*login), (std::vector<std::string>{"facebook", "google", "apple"}));
    EXPECT_TRUE(login->disclaimerInfo->Owner()->IsActiveSelf());
    // Lets the view finish coming in, so that the screenshot shows it at rest and the taps below
    // reach its buttons.
    SettleViews();
    SaveScreenshot("login-three-providers");

    std::vector<std::string> clicked;
    login->ExternalAccountTypeLoginClicked.Subscribe([&clicked](const std::string& type) { clicked.push_back(type); });
    // Tapped out of order on purpose of the check: position 002 must raise "apple" and 000
    // "facebook", so each button has to carry its own type.
    Tap("Button 002");
    Tap("Button 000");
    EXPECT_EQ(clicked, (std::vector<std::string>{"apple", "facebook"}));

    const Weak<LoginView> empty = ShowLoaded(Cast<LoginView>(assets.CreateLoginView()));
    RunToEnd(empty->Initialize({}));
    EXPECT_TRUE(ButtonTypes(*empty).empty());
    // The disclaimer depends on the providers: it is on with three of them and off with none.
    EXPECT_FALSE(empty->disclaimerInfo->Owner()->IsActiveSelf());
}

TEST_F(AuthenticationViewsTest, TheSwitchViewLeavesOutTheCurrentAccount)
{
    const Weak<SwitchView> view = ShowLoaded(Cast<SwitchView>(assets.CreateSwitchView()));
    // The current account sits in the middle of the list, so the result also shows that the
    // remaining two keep their order.
    RunToEnd(view->Initialize({{"facebook", "google", "apple"}, "google"}));
    EXPECT_EQ(ButtonTypes(*view), (std::vector<std::string>{"facebook", "apple"}));
}

TEST_F(AuthenticationViewsTest, TheAlreadyConnectedTextNamesTheProviderWithLineBreaks)
{
    const auto view = Cast<AlreadyLoggedInToThisAccountTypeView>(assets.CreateAlreadyLoggedInToThisAccountTypeView());
    view->Initialize({"apple"});
    EXPECT_EQ(view->description->Text(),
              "The Apple account you want to use is already connected to Velmora.\nYou can try using a different one, "
              "or if you want to use the same Apple account, please contact user support.\nPlease include the email "
              "address associated with the account you wish to use.");
    // The same view is filled a second time and its text is replaced. An unknown provider has an
    // empty name here, which leaves two spaces in a row where the name would stand.
    view->Initialize({"myspace"});
    EXPECT_THAT(view->description->Text(), testing::StartsWith("The  account you want"));
    EXPECT_THAT(view->description->Text(), testing::HasSubstr("the same  account"));
}

TEST_F(AuthenticationViewsTest, TheButtonShowsItsProviderAndTheLabelOfItsKind)
{
    struct Case
    {
        AuthenticationType kind;
        std::string type;
        // Name of the child object that carries this provider's look; exactly one of the three may
        // be active after Initialize.
        const char* pivot;
        bool signIn, signOut;
        std::string text;
    };
    // The Switch case turns both labels off, yet still expects a text, and that text is the
    // sign-out wording.
    for (const Case& c : {Case{Login, "google", "Google", true, false, "Sign in with Google"},
                          Case{Logout, "apple", "Apple", false, true, "Sign out of Apple"},
                          Case{Switch, "facebook", "Facebook", false, false, "Sign out of Facebook"}})
    {
        const auto button = assets.CreatePlatformButton();
        button->Initialize(c.kind, c.type);
        const auto extension = button->Owner()->GetComponent<PlatformButtonExtension>();
        for (const char* pivot : {"Google", "Apple", "Facebook"})
            EXPECT_EQ(button->Owner()->Find(pivot)->IsActiveSelf(), std::string_view(pivot) == c.pivot) << pivot;
        EXPECT_EQ(extension->signinLabel->Owner()->IsActiveSelf(), c.signIn);
        EXPECT_EQ(extension->signoutLabel->Owner()->IsActiveSelf(), c.signOut);
        // The text is read from signinLabel for all three kinds, even when that label is inactive:
        // for Logout it holds "Sign out of Apple" while signoutLabel is the one switched on.
        EXPECT_EQ(extension->signinLabel->Text(), c.text);
        EXPECT_EQ(button->ExternalAccountType(), c.type);
    }
}

TEST_F(AuthenticationViewsTest, TheResultTextFollowsTypeAndOutcome)
{
    struct Case
    {
        AuthenticationResult result;
        std::string text;
    };
    // The sign-out texts leave the provider out, an unknown provider appears under its raw type,
    // and a kind outside the enum gives an empty text.
    for (const Case& c : {
             Case{{Login, true, "google"}, "You have succesfully signed in to Google."},
             Case{{Login, false, "apple"}, "An error occurred when trying to sign in to Apple."},
             Case{{Logout, true, "google"}, "You have succesfully signed out."},
             Case{{Logout, false, "google"}, "An error occurred when trying to sign out."},
             Case{{Switch, true, "facebook"}, "You have succesfully switched to Facebook."},
             Case{{Switch, false, "myspace"}, "An error occurred when trying to switch to myspace."},
             Case{{static_cast<AuthenticationType>(7), true, "google"}, ""},
         })
        EXPECT_EQ(AuthenticationResultView::TextOf(c.result), c.text);
}

TEST_F(AuthenticationViewsTest, TheResultViewTakesACloseOnlyOnceShown)
{
    const Weak<AuthenticationResultView> view = ShowLoaded(assets.CreateAuthenticationResultView());
    int closes = 0;
    view->CloseViewClicked.Subscribe([&closes] { ++closes; });
    // The view has settled before the first tap, so a count of 0 shows that the close was ignored
    // for want of Show and not for want of a button to press.
    SettleViews();
    Tap("Ok");
    EXPECT_EQ(closes, 0) << "Before Show";
    // Show runs to its end with the view still open; from then on Ok raises the event, once for
    // the one tap.
    RunToEnd(view->Show({Login, true, "google"}));
    Tap("Ok");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(view->info->Text(), "You have succesfully signed in to Google.");
}

TEST_F(AuthenticationViewsTest, APanelTicksItsProvidersBenefitsOverASecond)
{
    const auto panel = Cast<PlatformBenefitsComponent>(assets.CreatePlatformBenefitsComponent());
    const auto extension = panel->Owner()->GetComponent<PlatformBenefitsComponentExtension>();

    panel->Initialize("apple");
    // RunToEnd's count is the number of steps taken and stands for the animation's length here.
    // The unknown provider below takes 0.
    EXPECT_GE(RunToEnd(panel->Animate()), 59);
    EXPECT_EQ(extension->icon->SpriteName(), "apple");
    EXPECT_EQ(extension->background->SpriteName(), "benefits-apple");
    for (std::size_t row = 0; row < 3; ++row)
    {
        EXPECT_FALSE(extension->rings[row]->IsActiveSelf());
        EXPECT_TRUE(extension->activeCheckMarks[row]->Owner()->IsActiveSelf());
        // The alpha is faded in over many steps, so it is compared with a tolerance.
        EXPECT_NEAR(extension->activeCheckMarks[row]->Alpha(), 1, 1e-5);
    }

    const auto none = Cast<PlatformBenefitsComponent>(assets.CreatePlatformBenefitsComponent());
    const auto noneExtension = none->Owner()->GetComponent<PlatformBenefitsComponentExtension>();
    // Added before Initialize, which picks its entry by provider. The closing 0 gives this entry
    // no benefits, so no row is ticked and the first ring stays active.
    noneExtension->platformBenefitInfos.push_back({"facebook", "facebook", "benefits-apple", 0});
    none->Initialize("facebook");
    EXPECT_GE(RunToEnd(none->Animate()), 59) << "With no benefit the animation still runs";
    EXPECT_EQ(noneExtension->icon->SpriteName(), "facebook");
    EXPECT_TRUE(noneExtension->rings[0]->IsActiveSelf());

    const auto unknown = Cast<PlatformBenefitsComponent>(assets.CreatePlatformBenefitsComponent());
    unknown->Initialize("myspace");
    EXPECT_EQ(RunToEnd(unknown->Animate()), 0);
}

} // namespace
} // namespace fizzmere::accounts
