#include "platform/ads/AdNetworkStandIn.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "platform/device/Activity.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ViewTest.h"

#include <thread>

namespace fizzmere::platform {
namespace {

using testing::ElementsAre;

/// Hears the network as the mediation does, and notes on which thread each callback came.
class AdNetworkStandInTest : public EngineTest
{
protected:
    AdNetworkStandInTest()
    {
        AdNetworkEvents& events = network().events;
        events.sdkInitializationCompleted.Add([this] { Hear("initialized"); });
        events.interstitialReady.Add([this](const AdNetworkAdInfo& ad) { Hear("interstitial ready " + ad.auctionId); });
        events.interstitialLoadFailed.Add([this](const AdNetworkError& error) {
            Hear("interstitial load failed " + std::to_string(error.code) + " " + error.description);
        });
        events.interstitialOpened.Add([this](const AdNetworkAdInfo&) { Hear("interstitial opened"); });
        // The line gets an extra word if the ad still covers the game, so the exact comparisons
        // fail when the closing is reported too early.
        events.interstitialClosed.Add([this](const AdNetworkAdInfo& ad) {
            Hear("interstitial closed " + ad.auctionId + (Activity::IsCovered() ? " covered" : ""));
        });
        events.interstitialShowFailed.Add([this](const AdNetworkError& error, const AdNetworkAdInfo&) {
            Hear("interstitial show failed " + error.description);
        });
        events.rewardedVideoAvailable.Add(
            [this](const AdNetworkAdInfo& ad) { Hear("video available " + ad.auctionId); });
        events.rewardedVideoUnavailable.Add([this] { Hear("video unavailable"); });
        events.rewardedVideoOpened.Add([this](const AdNetworkAdInfo&) { Hear("video opened"); });
        events.rewardedVideoRewarded.Add([this](const AdNetworkPlacement& placement, const AdNetworkAdInfo&) {
            Hear("rewarded " + placement.placementName);
        });
        events.rewardedVideoClosed.Add([this](const AdNetworkAdInfo&) { Hear("video closed"); });
        events.rewardedVideoShowFailed.Add([this](const AdNetworkError& error, const AdNetworkAdInfo&) {
            Hear("video show failed " + error.description);
        });
        // Marked as paid only for a revenue above 0; an impression without any revenue counts as
        // 0.
        events.impressionDataReady.Add([this](const AdNetworkImpressionData& impression) {
            Hear("impression " + impression.placement + (impression.revenue.value_or(0) > 0 ? " paid" : ""));
        });
        // Written straight to the list: the resume is not a callback of the network, so the rule
        // about threads in Hear does not apply to it.
        resumed = Activity::Resumed.Subscribe([this] { heard.push_back("resumed"); });
    }
    // The event is static and outlives the fixture, while the handler points into it, so the
    // handler has to go first.
    ~AdNetworkStandInTest() override { Activity::Resumed.Unsubscribe(resumed); }

    static AdNetworkStandIn& network() { return AdNetworkStandIn::Instance(); }

    // The network must call back from a thread of its own. A call on the main thread gets a suffix
    // that no expected list contains, so every exact comparison checks the thread too.
    void Hear(std::string what)
    {
        if (std::this_thread::get_id() == mainThread)
            what += " ON THE MAIN THREAD";
        heard.push_back(std::move(what));
    }

    void Initialize()
    {
        network().Init("00000000");
        Step();
        // Drops the line about the initialization, so that tests compare only what comes later.
        heard.clear();
    }

    /// Interstitials are loaded on request.
    void LoadInterstitial()
    {
        network().LoadInterstitial();
        // A tenth of a second beyond the loading time makes sure that the load has ended; its
        // lines are then cleared away.
        StepSeconds(AdNetworkStandIn::LoadSeconds + 0.1f);
        heard.clear();
    }

    std::vector<std::string> heard;
    // Taken while the fixture is built, which happens on the thread that also runs the test.
    std::thread::id mainThread = std::this_thread::get_id();
    EventToken resumed{};
};

TEST_F(AdNetworkStandInTest, NothingIsReadyBeforeInitAndAnAutomaticVideoComesASecondAfterIt)
{
    // A load before Init is refused within a frame, and no video loads by itself yet.
    network().LoadInterstitial();
    Step();
    EXPECT_THAT(heard, ElementsAre("interstitial load failed 508 The ad network is not initialised"));
    EXPECT_FALSE(network().IsRewardedVideoAvailable());

    heard.clear();
    network().SetConsent(true);
    network().SetUserId("device");
    network().Init("00000000");
    // The two waits lie on either side of the one-second mark: nothing at 0.9, and the video at
    // 1.1.
    StepSeconds(0.9f);
    EXPECT_THAT(heard, ElementsAre("initialized"));
    EXPECT_FALSE(network().IsRewardedVideoAvailable());
    StepSeconds(0.2f);
    EXPECT_THAT(heard, ElementsAre("initialized", "video available stand-in-auction-1"));
    EXPECT_TRUE(network().IsRewardedVideoAvailable());
    EXPECT_THAT(network().SetUpCalls(), ElementsAre("consent true", "user id device", "init 00000000"));
}

TEST_F(AdNetworkStandInTest, AnInterstitialCoversTheGameCountsDownAndGivesTheResumeBeforeItsClosedCallback)
{
    Initialize();
    LoadInterstitial();
    ASSERT_TRUE(network().IsInterstitialReady());

    network().ShowInterstitial("DefaultInterstitial");
    EXPECT_TRUE(Activity::IsCovered());
    EXPECT_TRUE(Input::IsTaken());
    EXPECT_EQ(network().Showing(), AdKind::Interstitial);
    // An ad is used up when it is shown, not when it is closed.
    EXPECT_FALSE(network().IsInterstitialReady());
    // Stops a tenth of a second before the end. The next wait of 0.2 goes a tenth past it, and by
    // then the ad has closed by itself without ever drawing a button.
    StepSeconds(AdNetworkStandIn::InterstitialSeconds - 0.1f);
    EXPECT_FALSE(network().CloseButton());
    EXPECT_TRUE(Activity::IsCovered());

    StepSeconds(0.2f);
    EXPECT_FALSE(Activity::IsCovered());
    EXPECT_FALSE(Input::IsTaken());
    // The auction number is 2 because the video that loads by itself after Init has taken the
    // first. The resume must come before the closed callback, so the game is running again when it
    // hears of it.
    EXPECT_THAT(heard, ElementsAre("interstitial opened", "impression DefaultInterstitial paid", "resumed",
                                   "interstitial closed stand-in-auction-2"));
}

TEST_F(AdNetworkStandInTest, APersonClosesAVideoWithTheDrawnButtonAfterItsRewardOrSkipsItWithEscape)
{
    // With a person as the viewer the ad does not close by itself but waits for the button.
    network().viewer = AdViewer::Person;
    Initialize();
    StepSeconds(1.1f);
    heard.clear();

    network().ShowRewardedVideo("DefaultRewardedVideo");
    Step();
    const std::optional<Rect> noButton = network().CloseButton();
    EXPECT_FALSE(noButton);
    // One second past the end of the video, and it still covers the game: only the button can end
    // it now.
    StepSeconds(AdNetworkStandIn::RewardedVideoSeconds + 1);
    ASSERT_TRUE(network().CloseButton());
    EXPECT_TRUE(Activity::IsCovered());

    // The game beneath hears nothing of the tap.
    Tap(network().CloseButton()->Center());
    Step();
    EXPECT_FALSE(Activity::IsCovered());
    // The video becomes unavailable while it is still showing, since it has been used up and the
    // next one has not loaded. The reward comes before the closing.
    EXPECT_THAT(heard, ElementsAre("video opened", "impression DefaultRewardedVideo paid", "video unavailable",
                                   "rewarded DefaultRewardedVideo", "resumed", "video closed"));

    // The next video comes by itself; Escape skips it before its reward.
    StepSeconds(1.1f);
    heard.clear();
    network().ShowRewardedVideo("DefaultRewardedVideo");
    // Far enough in for the video to be running, but still before its reward.
    StepSeconds(2);
    Input::PostKey(KeyCode::Escape, true);
    Input::PostKey(KeyCode::Escape, false);
    Step(2);
    EXPECT_FALSE(Activity::IsCovered());
    // Only two things matter about the skip, that no reward came and that the closing did, so the
    // list is not compared as a whole.
    EXPECT_THAT(heard, testing::Not(testing::Contains(testing::StartsWith("rewarded"))));
    EXPECT_THAT(heard, testing::Contains("video closed"));
}

// One row of the table: how the network fills a load, what the viewer does, and the complete list
// that must follow.
struct SteeringCase
{
    AdFill fill;
    AdViewer viewer;
    std::vector<std::string> heard;
};

class AdNetworkSteeringTest : public AdNetworkStandInTest, public testing::WithParamInterface<SteeringCase>
{};

TEST_P(AdNetworkSteeringTest, WhatTheNextLoadsAndShowsOfAVideoDo)
{
    Initialize();
    // Set after the initialization but before the automatic load has finished, so it already
    // decides how that first load ends.
    network().SetFill(AdKind::RewardedVideo, GetParam().fill);
    network().viewer = GetParam().viewer;
    StepSeconds(1.1f);
    // Called even when there is nothing to show, since the failure that follows is part of what is
    // checked.
    network().ShowRewardedVideo("DefaultRewardedVideo");
    StepSeconds(AdNetworkStandIn::RewardedVideoSeconds + 0.5f);
    EXPECT_FALSE(Activity::IsCovered());
    EXPECT_EQ(heard, GetParam().heard);
}

// With no fill the game is never covered, so no resume is heard. An ad that fails to show is used
// up all the same: the game resumes, hears of the failure, and the next auction follows. A skipped
// video still counts as opened and paid, but brings no reward.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkSteeringTest,
    testing::Values(
        SteeringCase{AdFill::NoFill, AdViewer::Watches, {"video unavailable", "video show failed No ads to show"}},
        SteeringCase{AdFill::FailToShow,
                     AdViewer::Watches,
                     {"video available stand-in-auction-1", "video unavailable", "resumed",
                      "video show failed The ad could not be shown", "video available stand-in-auction-2"}},
        SteeringCase{AdFill::Fill,
                     AdViewer::Skips,
                     {"video available stand-in-auction-1", "video opened", "impression DefaultRewardedVideo paid",
                      "video unavailable", "resumed", "video closed", "video available stand-in-auction-2"}}));

TEST_F(AdNetworkStandInTest, ANoFillFailsTheLoadAndDropsAnAdThatTheKindHeld)
{
    Initialize();
    LoadInterstitial();
    // The change takes effect at once: the ad that was already loaded is gone before a new load is
    // asked for.
    network().SetFill(AdKind::Interstitial, AdFill::NoFill);
    EXPECT_FALSE(network().IsInterstitialReady());
    network().LoadInterstitial();
    StepSeconds(1.1f);
    EXPECT_THAT(heard, ElementsAre("interstitial load failed 509 No fill"));

    network().SetFill(AdKind::Interstitial, AdFill::Fill);
    // Turning the fill back on does not bring the dropped ad back; it takes a new load.
    network().LoadInterstitial();
    StepSeconds(1.1f);
    EXPECT_TRUE(network().IsInterstitialReady());

    // The cap belongs to the named placement and leaves the others alone.
    network().cappedPlacements.insert("Shop");
    EXPECT_TRUE(network().IsRewardedVideoPlacementCapped("Shop"));
    EXPECT_FALSE(network().IsRewardedVideoPlacementCapped("DefaultRewardedVideo"));
}

TEST_F(AdNetworkStandInTest, TheCardFitsBothOrientations)
{
    for (const Vector2& size : {Vector2(540, 960), Vector2(1280, 720)})
    {
        Screen::Resize(static_cast<int>(size.x), static_cast<int>(size.y));
        // No ad is up at the start of either round, so there must be no button; in the second
        // round this also shows that the first ad left none behind.
        const std::optional<Rect> none = network().CloseButton();
        EXPECT_FALSE(none);
        network().viewer = AdViewer::Person;
        Initialize();
        LoadInterstitial();
        network().ShowInterstitial();
        StepSeconds(AdNetworkStandIn::InterstitialSeconds + 0.1f);
        const std::optional<Rect> button = network().CloseButton();
        ASSERT_TRUE(button);
        EXPECT_TRUE(Rect::FromPosition({0, 0}, size).Contains(button->Min()));
        // The upper corner is the edge just past the last pixel. A button that reaches the right
        // side at 1280 ends with pixel 1279, so one is taken off before the test.
        EXPECT_TRUE(Rect::FromPosition({0, 0}, size).Contains(button->Max() - Vector2(1, 1)));
        // Besides proving that the button works, this uncovers the game for the next screen size.
        Tap(button->Center());
        Step();
        EXPECT_FALSE(Activity::IsCovered());
    }
}

} // namespace
} // namespace fizzmere::platform
