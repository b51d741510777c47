/*
 * Plays the review prompt and the offer of a newer version through in a booted game, with taps and
 * typed text standing in for the player. ReviewPrompt boots with a given review configuration,
 * starts the prompt's routine as a fiber and steps the game until that fiber ends. Meanwhile the
 * tests look at the views, the addresses that were opened, the messages the support backend
 * received and the stored preferences. LiveVersion does the same for the update popup, with the
 * running version as its measure. Both put their configuration override in place before the boot.
 */
#include "meta/review/ReviewManager.h"

#include "device/review/FeedbackKeyboardView.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "map/popups/MapPopupManager.h"
#include "platform/device/UrlOpener.h"
#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/rewards/ReviewRewardView.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "tests/support/OnlineGameTest.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {
namespace {

using device::review::ReviewManagerBase;
using foundation::ManagerRepository;

class ReviewPrompt : public OnlineGameTest
{
protected:
    void Boot(std::string_view reviewConfig)
    {
        // The override goes in first, so that the game already boots with this section.
        OverrideConfiguration("ReviewConfig", std::string(reviewConfig));
        BootOnline();
        // Keeps the addresses in the order of the requests, so a test can check both where the
        // store was opened and how many times.
        platform::UrlOpener::Requested.Subscribe([this](const std::string& url) { opened.push_back(url); });
    }

    static Ref<ReviewManager> Reviews() { return ManagerRepository::Get<ReviewManager>(); }

    /// Starts a counted run; its views then wait for taps.
    Ref<Fiber> MarkRun()
    {
        // Cleared so that the answer of an earlier run in the same test cannot pass for the answer
        // of this one.
        shown.reset();
        // The fiber is handed back because its end is the sign that the whole sequence of views is
        // over.
        const auto fiber = New<Fiber>(Reviews()->MarkRun([this](bool didShow) { shown = didShow; }));
        SettleViews();
        return fiber;
    }

    /// The sequence shows its next view a frame after the last one closed.
    template <class T>
    static void WaitFor()
    {
        // The fatal assertion leaves only this helper: a wait that runs out marks the test as
        // failed, but the calling test goes on with its next line.
        ASSERT_TRUE(StepUntil([] { return bool(ui::UIViewManager::Instance()->FindView<T>()); }, 5));
        SettleViews();
    }

    static std::string MessageBoxTitle()
    {
        // The parameter is read only if a box was found, so the title can also be asked for when
        // no box is open, as after the cancelled keyboard.
        const auto box = ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>();
        return box ? box->Parameter(0).Get<std::string>() : "";
    }

    std::vector<std::string> opened;
    // Has three states: no value until the run's callback has come, then true or false for whether
    // the prompt was shown.
    std::optional<bool> shown;
};

// With 0 for both the run count and the interval, the first counted run already asks. Layout 1 is
// the one with the rating, where the tests tap "Few"; the acceptance layout with "Yes" is 0.
constexpr std::string_view AlwaysAsk = R"({"AskForReviewEveryNthRun": 0, "AskForReviewMinInterval": 0, "Layout": 1})";

TEST_F(ReviewPrompt, TypedFeedbackGoesToSupportOnceAsAReviewThenThanks)
{
    Boot(AlwaysAsk);
    // The recorder is built over the analytics of the running game, so it can be made only after
    // Boot.
    const auto analytics = New<RecordingAnalytics>(*Built<analytics::IAnalytics>());
    const auto run = MarkRun();
    ASSERT_TRUE(Scene::FindComponent<popups::AskForReviewView>());
    Tap("AskForReviewView/Few");
    WaitFor<popups::MessageBoxView>();
    // Checked while the feedback box is still waiting: the choice of "Few" is reported as a review
    // before a word of feedback is typed.
    EXPECT_EQ(analytics->Last("userReviewInteraction").Get("didReview"), Any(true));
    ASSERT_EQ(MessageBoxTitle(), "Feedback");
    Tap("MessageBoxView/Button0");
    WaitFor<device::review::FeedbackKeyboardView>();
    // The newline ends the entry and is not part of the message, as the body compared at the end
    // shows.
    Input::PostText("More cats, please\n");
    WaitFor<popups::MessageBoxView>();
    EXPECT_EQ(MessageBoxTitle(), "Thank you!");
    // The thanks on the screen do not prove that the message has arrived, so its arrival is
    // awaited on its own.
    ASSERT_TRUE(StepUntil([&] { return !backend.UserSupport().Submitted().empty(); }));
    Tap("MessageBoxView/Button0");
    ASSERT_TRUE(StepUntil([&] { return run->IsTerminated(); }));

    const auto messages = backend.UserSupport().Submitted();
    // Fatal, because the next lines read messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].body, "More cats, please");
    EXPECT_EQ(messages[0].context, "review");
    EXPECT_EQ(shown, true);
    EXPECT_FALSE(Reviews()->ShouldAskAgain()) << "feedback ends the asking";
}

TEST_F(ReviewPrompt, ACancelledKeyboardSendsNothingAndStillEndsTheAsking)
{
    Boot(AlwaysAsk);
    const auto run = MarkRun();
    Tap("AskForReviewView/Few");
    WaitFor<popups::MessageBoxView>();
    Tap("MessageBoxView/Button0");
    WaitFor<device::review::FeedbackKeyboardView>();
    // Press and release lie one frame apart, so the key is down for a whole frame.
    Input::PostKey(KeyCode::Escape, true);
    Step(1);
    Input::PostKey(KeyCode::Escape, false);
    ASSERT_TRUE(StepUntil([&] { return run->IsTerminated(); }));
    EXPECT_NE(MessageBoxTitle(), "Thank you!");
    // Gives a late submission 30 more frames to turn up; without them an empty list could just
    // mean "not yet".
    Step(30);
    EXPECT_TRUE(backend.UserSupport().Submitted().empty());
    // The check above looks at the messages, this one at the calls to the route, so a call that
    // left no message behind would be noticed too.
    EXPECT_TRUE(backend.Calls("/game/v1/user-support-conversations/submit").empty());
    EXPECT_FALSE(Reviews()->ShouldAskAgain());
}

TEST_F(ReviewPrompt, FiveStarsOpenTheStoreBeforeTheRewardWhichComesOnlyOnce)
{
    Boot(R"({"AskForReviewEveryNthRun": 0, "AskForReviewMinInterval": 0, "Layout": 0})");
    const auto run = MarkRun();
    ASSERT_TRUE(Scene::FindComponent<popups::AskForReviewView>());
    Tap("AskForReviewView/Yes");
    SettleViews();
    // Compares the whole list, so exactly one address was opened. The reward is still waiting for
    // its claim at this point, which proves the order.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + runtime::SystemInfoHelper::BundleIdentifier()});
    ASSERT_TRUE(Scene::FindComponent<popups::ReviewRewardView>()) << "the store page came first";
    EXPECT_FALSE(Reviews()->ShouldAskAgain());
    Tap("ReviewRewardView/Claim");
    ASSERT_TRUE(StepUntil([&] { return run->IsTerminated(); }));
    // The claim leaves this mark in the preferences, and it is still there when the second run
    // below starts.
    EXPECT_TRUE(runtime::VelmoraPlayerPrefs::GetBool(ReviewManager::PREFS_GOT_REWARD));

    // After an update the game asks again, but the reward is not given twice.
    runtime::VelmoraPlayerPrefs::SetBool(ReviewManagerBase::PREFS_SHOULD_ASK_AGAIN, true);
    // Both preferences are needed to bring the prompt back: the flag allows the asking, and
    // without a last time no earlier prompt can hold it off.
    runtime::VelmoraPlayerPrefs::DeleteKey(ReviewManagerBase::PREFS_LAST_ASK_TIME);
    const auto again = MarkRun();
    Tap("AskForReviewView/Yes");
    // Nothing taps a claim here, so a reward view that appeared would keep the run from ending.
    ASSERT_TRUE(StepUntil([&] { return again->IsTerminated(); }));
    EXPECT_FALSE(Scene::FindComponent<popups::ReviewRewardView>());
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ReviewPrompt, TheLayoutComesFromTheConfiguration)
{
    Boot(AlwaysAsk);
    const auto configuration = Built<runtime::IConfigurationManager>();
    // Layout 0 shows the acceptance and 1 the rating; 7 names neither and gets the rating as well.
    for (const auto& [layout, acceptance] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {7, false}})
    {
        SCOPED_TRACE(layout);
        runtime::ConfigurationTypeMap sections;
        sections[&TypeOf<ReviewConfig>()] = std::make_shared<const Any>(Any(ReviewConfig{0, 0, layout}));
        // Each round raises the version by one, so its section arrives as newer than the one in
        // force.
        configuration->Set({configuration->GetVersion() + 1}, sections);
        const auto state = ui::UIViewManager::Instance()->ShowView<popups::AskForReviewView>();
        SettleViews();
        const Ref<SceneObject> root = state->View()->Owner().Lock();
        EXPECT_EQ(root->FindDescendant("Acceptance")->IsActiveSelf(), acceptance);
        EXPECT_EQ(root->FindDescendant("Rating")->IsActiveSelf(), !acceptance);
        // The view is closed before the next round, which has to show a new one to pick up the
        // changed layout.
        state->View()->Close();
        SettleViews();
    }
}

TEST_F(ReviewPrompt, AConfigurationUpdateStopsTheAskingAtOnce)
{
    Boot(AlwaysAsk);
    runtime::ConfigurationTypeMap sections;
    // The first value is the run count, as in the JSON above. Here -1 turns the prompt off, where
    // 0 asks at every run.
    sections[&TypeOf<ReviewConfig>()] = std::make_shared<const Any>(Any(ReviewConfig{-1, 0, 0}));
    const auto configuration = Built<runtime::IConfigurationManager>();
    configuration->Set({configuration->GetVersion() + 1}, sections);
    // Read just before the run, so the comparison at the end shows that a run is not even counted
    // while the asking is off.
    const int runs = Reviews()->RunsCount();
    const auto run = MarkRun();
    // There is no waiting here: the frames in which MarkRun settles the views must be enough for a
    // run that shows nothing.
    EXPECT_TRUE(run->IsTerminated());
    EXPECT_EQ(shown, false);
    EXPECT_FALSE(Scene::FindComponent<popups::AskForReviewView>());
    EXPECT_EQ(Reviews()->RunsCount(), runs);
}

class LiveVersion : public BootedGameTest
{
protected:
    static int PopupsOffered()
    {
        const auto update = ManagerRepository::Get<LiveVersionUpdateManager>();
        // A new flow for each call, so the number returned belongs to this one offer and does not
        // add up over calls.
        map::PopupFlow flow(update, {});
        update->TryShowPopup(-1, flow);
        return flow.NumberOfPopups();
    }

    // std::stoi reads the leading digits: a version "12.3" would give 12, and text without leading
    // digits throws.
    static int RunningCode() { return std::stoi(runtime::SystemInfoHelper::BundleVersion()); }
};

TEST_F(LiveVersion, TheShippedVersionOffersNoUpdate)
{
    BootGame();
    EXPECT_EQ(PopupsOffered(), 0) << "the sample names the running version";
}

TEST_F(LiveVersion, ANewerVersionIsOfferedEachTimeAndUpdateOpensTheStore)
{
    // Doubled braces are how fmt writes a single one: with a running version of 41 the text
    // becomes {"VersionNumber": 42}.
    OverrideConfiguration("LiveVersionConfig", fmt::format(R"({{"VersionNumber": {}}})", RunningCode() + 1));
    BootGame();
    std::vector<std::string> opened;
    platform::UrlOpener::Requested.Subscribe([&opened](const std::string& url) { opened.push_back(url); });
    EXPECT_EQ(PopupsOffered(), 1);
    // The second offer shows that having offered once is not remembered.
    EXPECT_EQ(PopupsOffered(), 1);

    // Each button is pressed on a popup of its own. Two rounds that leave a single address show
    // that just one of the two buttons opens the store.
    for (const std::string button : {"Button1", "Button0"})
    {
        const auto popup = New<Fiber>(ManagerRepository::Get<LiveVersionUpdateManager>()->ShowPopup());
        SettleViews();
        Tap("MessageBoxView/" + button);
        ASSERT_TRUE(StepUntil([&] { return popup->IsTerminated(); }));
    }
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + runtime::SystemInfoHelper::BundleIdentifier()})
        << "Not Now opens nothing";
}

} // namespace
} // namespace fizzmere::meta
