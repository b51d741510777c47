#include "ads/mediation/MediationProviders.h"

#include "ads/mediation/MediationEvents.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "tests/ads/mediation/MediationTestSupport.h"
#include "tests/ads/rules/AdTestDoubles.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::ads::mediation {
namespace {

using platform::AdFill;
using platform::AdKind;
using platform::AdNetworkStandIn;
using platform::AdViewer;

/// The providers over the stand-in network, as the game composes them.
class MediationProvidersTest : public EngineTest, protected PersonalizedAdsFormParts
{
protected:
    MediationProvidersTest()
    {
        // Only the Default context has a placement, so the OutOfLives context that the tests ask
        // for falls back to "DefaultRewardedVideo". The capping check further down depends on that
        // fallback.
        data.placementNamesByAdGroupContext = {{AdGroupContext::Default, "DefaultRewardedVideo"}};
        data.interstitialPlacementName = "DefaultInterstitial";
    }

    static AdNetworkStandIn& network() { return AdNetworkStandIn::Instance(); }

    void InitializeNetwork()
    {
        network().Init("00000000");
        Step();
    }

    // The provider shares music, sessions and form with the fixture, which is how a test sees the
    // side effects of a show. AdsEnabled answers yes to both kinds of ad, so availability here
    // hangs on the network alone.
    Ref<IronsourceInterstitialProvider> NewInterstitials()
    {
        return New<IronsourceInterstitialProvider>(data, New<AdsEnabled>(), music, sessions, form,
                                                   facade->InterstitialEvents(), network());
    }

    Ref<IronsourceRewardedVideoProvider> NewVideos()
    {
        return New<IronsourceRewardedVideoProvider>(data, New<AdsEnabled>(), music, form, facade->RewardedVideoEvents(),
                                                    network());
    }

    /// Runs a show and notes the identifiers that its callbacks hand over.
    void ShowVideo(IRewardedVideoProvider& provider)
    {
        RunToEnd(provider.ShowVideo(AdGroupContext::OutOfLives, NoteVideoStarted(heard), NoteVideoCompleted(heard)));
    }

    IronsourceData data{"00000000", "device"};
    // Built from the network's own event source, so the providers must take their events from this
    // facade to hear of loads and shows.
    Ref<IronsourceEventsFacade> facade =
        New<IronsourceEventsFacade>(network().events, EngineMainThreadDispatcher::Instance());
    Ref<CountingMusic> music = New<CountingMusic>();
    Ref<CountingSessions> sessions = New<CountingSessions>();
    // Never cleared between the shows of a test, so an expected list covers the shows so far, in
    // order.
    std::vector<std::string> heard;
};

TEST_F(MediationProvidersTest, AnInterstitialShowsTheLoadedAdBehindTheIgnoredResumeAndDropsItsWrapperOnClosing)
{
    InitializeNetwork();
    const auto interstitials = NewInterstitials();
    EXPECT_FALSE(interstitials->IsInterstitialAvailable());
    EXPECT_FALSE(interstitials->IsRequestingInterstitial());
    // With nothing loaded the routine must still end by itself and report no start, so the
    // completed callback can be null.
    RunToEnd(interstitials->ShowInterstitial([this](auto) { heard.push_back("started"); }, nullptr));
    EXPECT_TRUE(heard.empty());

    interstitials->RequestInterstitial();
    EXPECT_TRUE(interstitials->IsRequestingInterstitial());
    // A load takes some engine time: right after the request the provider is still requesting, and
    // 1.1 seconds later the ad is there.
    StepSeconds(1.1f);
    ASSERT_TRUE(interstitials->IsInterstitialAvailable());
    EXPECT_FALSE(interstitials->IsRequestingInterstitial());

    RunToEnd(interstitials->ShowInterstitial(
        [this](InterstitialImpressionParameters started) { heard.push_back("started " + started.uniqueIdentifier); },
        [this](InterstitialCompletedParameters completed) {
            // The music's resume count is read inside the callback, so the trailing 1 in the
            // expected text proves that the music was resumed before the completion was reported,
            // not merely by the end of the routine.
            heard.push_back(
                fmt::format("completed {} {} {}", completed.uniqueIdentifier, completed.didForceClose, music->resumed));
        }));
    EXPECT_THAT(heard, testing::ElementsAre("started stand-in-auction-2", "completed stand-in-auction-2 false 1"));
    EXPECT_EQ(music->paused, 1);
    // One ignored resume for two shows: the earlier show that found no ad must not ask the
    // sessions to ignore anything, or a genuine resume would be swallowed.
    EXPECT_EQ(sessions->ignored, 1);
    // The closed ad is gone and no new load has begun, so the caller has to request the next
    // interstitial itself.
    EXPECT_FALSE(interstitials->IsInterstitialAvailable());
    EXPECT_FALSE(interstitials->IsRequestingInterstitial());
}

TEST_F(MediationProvidersTest, AfterANoFillTheNextRequestLoadsAgain)
{
    InitializeNetwork();
    const auto interstitials = NewInterstitials();
    // The fill is set before the request because it decides how that load ends. A failed load must
    // also clear the requesting state, or the request further down would have no effect.
    network().SetFill(AdKind::Interstitial, AdFill::NoFill);
    interstitials->RequestInterstitial();
    StepSeconds(1.1f);
    EXPECT_FALSE(interstitials->IsRequestingInterstitial());
    EXPECT_FALSE(interstitials->IsInterstitialAvailable());

    network().SetFill(AdKind::Interstitial, AdFill::Fill);
    interstitials->RequestInterstitial();
    EXPECT_TRUE(interstitials->IsRequestingInterstitial());
    StepSeconds(1.1f);
    EXPECT_TRUE(interstitials->IsInterstitialAvailable());

    // The same holds for videos that are loaded on request.
    data.rewardedVideoLoadMode = RewardedVideoLoadMode::Manual;
    // Manual loading is set in two places, the provider's data and the network, and both are set
    // before the provider is created.
    network().SetManualLoadRewardedVideo(true);
    network().SetFill(AdKind::RewardedVideo, AdFill::NoFill);
    const auto videos = NewVideos();
    // Unlike a provider that fetches automatically, this one is not preparing anything until
    // RequestVideo is called.
    EXPECT_FALSE(videos->IsPreparingVideo());
    videos->RequestVideo();
    StepSeconds(1.1f);
    EXPECT_FALSE(videos->IsPreparingVideo());
    // Nor does a show that found no video keep the next request from loading.
    ShowVideo(*videos);
    EXPECT_TRUE(heard.empty());
    network().SetFill(AdKind::RewardedVideo, AdFill::Fill);
    videos->RequestVideo();
    EXPECT_TRUE(videos->IsPreparingVideo());
    StepSeconds(1.1f);
    EXPECT_TRUE(videos->IsVideoAvailable());
}

TEST_F(MediationProvidersTest, AVideoCountsAsWatchedOnceItOpenedAndOneThatFailsToShowPaysNothing)
{
    // Fetching automatically, the provider is preparing a video from its start.
    const auto videos = NewVideos();
    EXPECT_TRUE(videos->IsPreparingVideo());
    // The network starts after the provider exists, so the provider is already listening when the
    // first video loads.
    InitializeNetwork();
    StepSeconds(1.1f);
    ASSERT_TRUE(videos->IsVideoAvailableForContext(AdGroupContext::OutOfLives));
    EXPECT_FALSE(videos->IsPreparingVideo());
    // The video stays loaded, but capping the placement that OutOfLives resolves to makes it
    // unavailable for that context. Clearing the list brings it back for the show below.
    network().cappedPlacements = {"DefaultRewardedVideo"};
    EXPECT_FALSE(videos->IsVideoAvailableForContext(AdGroupContext::OutOfLives));
    network().cappedPlacements.clear();

    network().viewer = AdViewer::Skips;
    ShowVideo(*videos);
    EXPECT_EQ(music->resumed, 1);
    EXPECT_FALSE(videos->IsVideoAvailable());
    EXPECT_FALSE(videos->IsPreparingVideo());

    // After a show the provider is neither ready nor preparing, even though it fetches
    // automatically; it counts as preparing again from this request on.
    videos->RequestVideo();
    EXPECT_TRUE(videos->IsPreparingVideo());
    StepSeconds(1.1f);
    // Set after the load has had its time, so the failure hits the show and not the load.
    network().SetFill(AdKind::RewardedVideo, AdFill::FailToShow);
    ShowVideo(*videos);
    // The skipped video still completes with true because it opened, while the one that failed to
    // show completes with false. Both report a start first, so a listener can pair the two calls
    // by identifier.
    EXPECT_THAT(heard, testing::ElementsAre("started stand-in-auction-1", "completed stand-in-auction-1 true \"\"",
                                            "started stand-in-auction-2", "completed stand-in-auction-2 false \"\""));
    // The music comes back after the failed show as well; otherwise the game would stay silent.
    EXPECT_EQ(music->resumed, 2);
}

TEST_F(MediationProvidersTest, TheConsentFormFollowsAnAdOnlyWhileItIsRequiredAndWasNeverAnswered)
{
    // The consent service is set up before Initialize, so that the need for a form is known once
    // the first video ends.
    consentService->needsForm = true;
    consentService->playersAnswer = R"({"IABTCF_gdprApplies": 0})";
    consent->Initialize();
    InitializeNetwork();
    const auto videos = NewVideos();
    // With tracking denied the form is not due even though the service needs it, so this show ends
    // without a spinner.
    tracking->status = analytics::TrackingAuthorizationStatus::Denied;
    StepSeconds(1.1f);
    ShowVideo(*videos);
    EXPECT_EQ(spinner->shown, 0);

    tracking->status = analytics::TrackingAuthorizationStatus::NotSupported;
    // The first pass brings up the form and gets the player's answer. The second finds that
    // answer, so the counts below stay at 1 after two shows.
    for (int show = 0; show < 2; ++show)
    {
        videos->RequestVideo();
        StepSeconds(1.1f);
        ShowVideo(*videos);
    }
    EXPECT_EQ(spinner->shown, 1);
    EXPECT_EQ(spinner->closed, 1);
    EXPECT_TRUE(consent->HasUserConsentBefore());
    EXPECT_THAT(analytics->Names(), testing::ElementsAre("cmpShown", "cmpClosed"));
}

} // namespace
} // namespace fizzmere::ads::mediation
