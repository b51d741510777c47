/*
 * Checks the parts of the mediation that belong to the game: the loading spinner, the development
 * ad providers with their views, and the privacy button in the settings. The provider tests start
 * a show on the fixture's fiber, let the views settle, then step time and tap the exit button as a
 * player would. What the provider reports on the way is gathered as text in `heard`, so the order
 * of the callbacks is checked along with their values. The spinner and button tests use small
 * doubles of their own.
 */
#include "ads/rules/MediationClient.h"

#include "ads/mediation/AssetModel.h"
#include "ads/mediation/EditorInterstitialProvider.h"
#include "ads/mediation/EditorRewardedVideoProvider.h"
#include "ads/mediation/EditorViewControllerFactory.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "ads/rules/EditorAdViews.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/ads/rules/AdTestDoubles.h"
#include "tests/support/ViewTest.h"
#include "ui/shared/SpinnerViewController.h"
#include "ui/text/UILabel.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads {
namespace {

using mediation::AssetModel;
using mediation::EditorInterstitialProvider;
using mediation::EditorRewardedVideoProvider;
using mediation::EditorViewControllerFactory;

struct CountingSpinners : ui::ISpinnerViewController
{
    Weak<Object> ShowSpinnerView(const std::string& message) override
    {
        messages.push_back(message);
        return spinner;
    }
    void CloseSpinnerView(const Weak<Object>&) override { ++closed; }

    // Any object serves as the handle. It is held by a strong reference here because callers get a
    // weak one, which would otherwise be empty at once.
    Ref<Object> spinner = New<EnumeratorResult<int>>();
    std::vector<std::string> messages;
    int closed = 0;
};

/// The game's side of the mediation: its spinner, its privacy button and the development providers over its fake ad
/// views.
class MediationClientTest : public ViewTest
{
protected:
    Ref<EditorViewControllerFactory> factory = New<EditorViewControllerFactory>(
        New<ui::GannetUIWrapper>(*views), New<AssetModel>(), New<runtime::VelmoraDateTime>());
    Ref<Fiber> fiber = New<Fiber>();
    std::vector<std::string> heard;

    void ShowVideo(EditorRewardedVideoProvider& provider)
    {
        // The same fiber is started again for each video, and `heard` keeps growing until a test
        // clears it.
        fiber->Start(
            provider.ShowVideo(AdGroupContext::OutOfLives, NoteVideoStarted(heard), NoteVideoCompleted(heard)));
        // The view has to be open before a test reads the countdown or taps its button.
        SettleViews();
    }

    /// The seconds that the shown video's countdown reads, or "hidden".
    std::string Countdown() const
    {
        // The video view must be on screen, since the result of the lookup is used directly.
        const Weak<EditorRewardedVideoView> view = views->FindView<EditorRewardedVideoView>();
        const Weak<SceneObject> timer = view->Owner()->Find("Timer");
        return timer->IsActiveInHierarchy() ? timer->Find("Seconds")->GetComponent<ui::UILabel>()->Text() : "hidden";
    }
};

TEST_F(MediationClientTest, TheLoadingViewClosesTheSpinnerItOpenedOnce)
{
    const auto spinners = New<CountingSpinners>();
    const auto loading = New<IronsourceLoadingView>(spinners);
    // Closing before anything was opened must not reach the spinner controller.
    loading->CloseLoadingView();
    EXPECT_EQ(spinners->closed, 0);
    loading->ShowLoadingView();
    loading->CloseLoadingView();
    // The first close used up the open spinner, so this one has nothing left to close.
    loading->CloseLoadingView();
    EXPECT_EQ(spinners->closed, 1);
    EXPECT_THAT(spinners->messages, testing::ElementsAre("Please wait"));
}

TEST_F(MediationClientTest, AVideoClosedBeforeItsThreeSecondsGrantsNothingAndOneClosedAfterThemCompletes)
{
    const auto provider = New<EditorRewardedVideoProvider>(factory);
    EXPECT_TRUE(provider->IsVideoAvailableForContext("Anything"));
    EXPECT_TRUE(provider->IsPreparingVideo());
    EXPECT_EQ(provider->Priority(), 2);

    ShowVideo(*provider);
    StepSeconds(1);
    // One of the three seconds has passed. The label rounds to the nearest second, so the few
    // frames spent on settling do not change the reading.
    EXPECT_EQ(Countdown(), "2");
    Tap("Exit");
    Step(2);
    EXPECT_TRUE(fiber->IsTerminated());
    // An early exit ends the routine without calling completed at all; it does not report a false
    // result.
    EXPECT_THAT(heard, testing::ElementsAre("started EditorAds"));

    heard.clear();
    ShowVideo(*provider);
    // Four seconds take the video past its three, so the timer is hidden and the same button now
    // completes it.
    StepSeconds(4);
    EXPECT_EQ(Countdown(), "hidden");
    Tap("Exit");
    Step(2);
    EXPECT_THAT(heard, testing::ElementsAre("started EditorAds", "completed EditorAds true \"\""));
}

TEST_F(MediationClientTest, TheInterstitialStaysUntilItsExitButtonAndReportsEditorAd)
{
    const auto provider = New<EditorInterstitialProvider>(factory);
    fiber->Start(provider->ShowInterstitial(
        [this](InterstitialImpressionParameters started) { heard.push_back("started " + started.uniqueIdentifier); },
        [this](InterstitialCompletedParameters completed) {
            heard.push_back(fmt::format("completed {} {}", completed.uniqueIdentifier, completed.didForceClose));
        }));
    SettleViews();
    // No amount of waiting within these ten seconds may end the show; the button has to do it.
    StepSeconds(10);
    EXPECT_FALSE(fiber->IsTerminated());
    Tap("Exit");
    Step(2);
    EXPECT_THAT(heard, testing::ElementsAre("started EditorAd", "completed EditorAd false"));
    // The report arrives before the view is gone, so the views settle once more before the lookup.
    SettleViews();
    EXPECT_FALSE(views->FindView<EditorInterstitialView>());
}

TEST_F(MediationClientTest, TheCountdownShowsWholeSecondsAndHidesAtZero)
{
    const Weak<EditorRewardedVideoView> view =
        Instantiate(Resources::Load<SceneObject>("Views/EditorRewardedVideoView"))
            ->GetComponent<EditorRewardedVideoView>();
    const Weak<ui::UILabel> label = view->Owner()->Find("Timer/Seconds")->GetComponent<ui::UILabel>();
    view->SetTimerInSeconds(2.6f);
    EXPECT_EQ(label->Text(), "3");
    // Rounding gives "0" while time is still left; the timer itself is hidden when the value
    // reaches 0.
    view->SetTimerInSeconds(0.4f);
    EXPECT_EQ(label->Text(), "0");
    view->SetTimerInSeconds(0);
    EXPECT_FALSE(view->Owner()->Find("Timer")->IsActiveSelf());
}

TEST_F(MediationClientTest, ThePrivacyButtonShowsOnlyOnceTheConsentFormWasAnswered)
{
    struct Answered : mediation::IPersonalizedAdsFormController
    {
        Routine ShowForm() override { co_return; }
        bool HasShownFormBefore() const override { return answered; }
        // Stays true throughout, so the button's state can depend on nothing but `answered`.
        bool ShouldShowForm() const override { return true; }
        bool answered = false;
    };
    const auto form = New<Answered>();
    // This controller is the one link between the form and the settings view, so it has to exist
    // before the view is instantiated.
    const auto controller = New<SettingsViewPersonalizedAdsButtonComponentController>(form);
    Resources::Override("Tests/Settings.template", R"({
        "Fizzmere.IronsourceMediation.SettingsViewPersonalizedAdsButtonComponent": {"button": "#Privacy"},
        "#Privacy": {}})");
    const auto settings = Resources::Load<SceneObject>("Tests/Settings");

    const Weak<SceneObject> before = Instantiate(settings);
    EXPECT_FALSE(before->Find("Privacy")->IsActiveSelf());
    form->answered = true;
    // A second instance is made because the first was built while the form was unanswered, and the
    // test does not expect it to update.
    const Weak<SceneObject> after = Instantiate(settings);
    EXPECT_TRUE(after->Find("Privacy")->IsActiveSelf());
}

} // namespace
} // namespace fizzmere::ads
