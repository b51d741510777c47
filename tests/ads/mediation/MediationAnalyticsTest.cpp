/*
 * Follows the ad network's callbacks into analytics events. Callbacks are raised on a separate
 * thread, and the reports wait in the main thread dispatcher until a Step, so the tests raise,
 * step and then read. The fixture's sender listens to the network directly for video loads and
 * failed shows; impression revenue takes the way through the events facade and goes to the
 * partners as well. Missing values are sent as zero or empty text instead of being left out.
 */
#include "ads/mediation/MediationAnalytics.h"

#include "analytics/client/EventContract.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

#include <thread>

namespace fizzmere::ads::mediation {
namespace {

using platform::AdNetworkAdInfo;

// Keeps what the partners would get. Track unpacks the value as an AdRevenueDTO, so it suits
// revenue events and no others.
struct RecordingPartners : analytics::IExternalAnalytics
{
    void RegisterListener(Ref<analytics::IExternalAnalyticsListener>) override {}
    void Track(const std::string& eventName, const Any& value) override
    {
        names.push_back(eventName);
        revenues.push_back(value.Get<analytics::AdRevenueDTO>().revenue);
    }
    std::vector<std::string> names;
    std::vector<double> revenues;
};

class MediationAnalyticsTest : public EngineTest
{
protected:
    /// The network's callbacks come from a thread of its own.
    void OnNetworkThread(const std::function<void()>& raise) { std::thread(raise).join(); }

    /// The event's required parameters are set, so that the analytics client takes it.
    static void ExpectLoadEventComplete(const analytics::LoggedEvent& event)
    {
        // Asks whether a field is set at all: 0 and "" pass, a field that was left out does not.
        for (const std::string_view required :
             {"Success", "LoadTime", "Revenue", "LifeTimeRevenue", "CurrencyCode", "Precision"})
            EXPECT_FALSE(event.Get(required).IsNone()) << "unset: " << required;
    }

    // Members are built in the order of declaration. The network and analytics come before the
    // sender because its initializer uses both.
    platform::AdNetworkEvents network;
    Ref<RecordingAnalytics> analytics = New<RecordingAnalytics>();
    Ref<IronsourceRewardedVideoEventsSender> sender = New<IronsourceRewardedVideoEventsSender>(
        New<IronsourceRewardedVideosEventsDispatcherAnalyticsReporter>(
            New<IronsourceRewardedVideoAnalyticsReporter>(analytics), EngineMainThreadDispatcher::Instance()),
        network);
};

TEST_F(MediationAnalyticsTest, AVideoLoadIsTimedFromTheStartMarkToItsFirstResult)
{
    // The end of the SDK's initialization is the first start mark. With 1.234 seconds skipped
    // before the first result, LoadTime is 1234 milliseconds.
    OnNetworkThread([this] { network.sdkInitializationCompleted.Raise(); });
    Time::Skip(1.234);
    OnNetworkThread([this] {
        network.rewardedVideoAvailable.Raise({.auctionId = "a", .revenue = std::nullopt, .precision = "BID"});
        // The measure was closed by "a", so neither this video nor the failure after it is
        // reported, and one event remains.
        network.rewardedVideoAvailable.Raise({.auctionId = "b"});
        network.rewardedVideoLoadFailed.Raise({509, "No fill"});
    });
    // The network's thread has finished, yet nothing is reported before the main thread runs its
    // queue.
    EXPECT_TRUE(analytics->events.empty());
    Step();
    ASSERT_EQ(analytics->events.size(), 1u);
    const analytics::LoggedEvent loaded = analytics->Last("ironsourceRewardedVideoLoad");
    EXPECT_EQ(loaded.Get("Success").Get<bool>(), true);
    EXPECT_EQ(loaded.Get("LoadTime").Get<double>(), 1234);
    EXPECT_EQ(loaded.Get("AuctionId").ToString(), "a");
    // The missing revenue of "a" is sent as 0, and the currency is filled in although the network
    // gave none.
    EXPECT_EQ(loaded.Get("Revenue").Get<double>(), 0);
    EXPECT_EQ(loaded.Get("CurrencyCode").ToString(), "USD");
    ExpectLoadEventComplete(loaded);

    // Losing the video starts the measure again; a failed load sends 0, 0 and "" for what it does not know.
    OnNetworkThread([this] { network.rewardedVideoUnavailable.Raise(); });
    Time::Skip(0.5);
    // Both callbacks are raised before the one Step, and LoadTime is still 500. The time is
    // therefore taken when the network calls; taking it at delivery would give 0.
    OnNetworkThread([this] { network.rewardedVideoLoadFailed.Raise({509, "No fill"}); });
    Step();
    const analytics::LoggedEvent& failed = analytics->Last("ironsourceRewardedVideoLoad");
    EXPECT_EQ(failed.Get("Success").Get<bool>(), false);
    EXPECT_EQ(failed.Get("LoadTime").Get<double>(), 500);
    EXPECT_EQ(failed.Get("ErrorCode").Get<int>(), 509);
    EXPECT_EQ(failed.Get("Revenue").Get<double>(), 0);
    EXPECT_EQ(failed.Get("LifeTimeRevenue").Get<double>(), 0);
    EXPECT_EQ(failed.Get("Precision").ToString(), "");
    ExpectLoadEventComplete(failed);
}

TEST_F(MediationAnalyticsTest, AnImpressionWithoutRevenueIsReportedAsZeroDollarsToAnalyticsAndToThePartners)
{
    const auto partners = New<RecordingPartners>();
    // The fixture's sender does not use this facade; it is built here for the impression events.
    const auto facade = New<IronsourceEventsFacade>(network, EngineMainThreadDispatcher::Instance());
    // Held in a variable so that the sender lives until the Step has delivered its event.
    const auto impressions = New<AdImpressionRevenueEventSender>(analytics, partners, facade->IronsourceEvents());
    platform::AdNetworkImpressionData impression;
    impression.auctionId = "a";
    impression.placement = "DefaultInterstitial";
    OnNetworkThread([&] {
        network.impressionDataReady.Raise(impression);
        // Raised together with the impression to show that the order is kept, and that a failed
        // show goes to analytics but not to the partners.
        network.rewardedVideoShowFailed.Raise({520, "The ad could not be shown"}, {.auctionId = "b"});
    });
    Step();
    EXPECT_THAT(analytics->Names(),
                testing::ElementsAre("ironsourceAdImpressionRevenue", "ironsourceRewardedVideoFailedToShow"));
    const analytics::LoggedEvent& revenue = analytics->Last("ironsourceAdImpressionRevenue");
    EXPECT_EQ(revenue.Get("Revenue").Get<double>(), 0);
    EXPECT_EQ(revenue.Get("CurrencyCode").ToString(), "USD");
    EXPECT_EQ(revenue.Get("Placement").ToString(), "DefaultInterstitial");
    // A single entry: the impression reaches the partners under their own event name, with the
    // same 0 as in analytics.
    EXPECT_THAT(partners->names, testing::ElementsAre("ad_revenue"));
    EXPECT_THAT(partners->revenues, testing::ElementsAre(0));
    EXPECT_EQ(analytics->Last("ironsourceRewardedVideoFailedToShow").Get("ErrorCode").Get<int>(), 520);
}

TEST_F(MediationAnalyticsTest, EveryEventNamesTheAdInstanceUnderItsOwnFields)
{
    const auto facade = New<IronsourceEventsFacade>(network, EngineMainThreadDispatcher::Instance());
    const auto impressions =
        New<AdImpressionRevenueEventSender>(analytics, New<RecordingPartners>(), facade->IronsourceEvents());
    // The text values differ from one another, so two exchanged fields cannot go unnoticed.
    const AdNetworkAdInfo adInfo{.auctionId = "auction",
                                 .adUnit = "unit",
                                 .country = "DE",
                                 .ab = "B",
                                 .segmentName = "segment",
                                 .adNetwork = "network",
                                 .instanceName = "name",
                                 .instanceId = "id",
                                 .revenue = 0.25,
                                 .precision = "BID",
                                 .lifetimeRevenue = 1.5};
    platform::AdNetworkImpressionData impression;
    // Assigns the ad info part of the impression alone; the placement, which belongs to the
    // impression itself, keeps its default.
    static_cast<AdNetworkAdInfo&>(impression) = adInfo;
    OnNetworkThread([&] {
        // Gives the load that follows its start mark.
        network.sdkInitializationCompleted.Raise();
        network.rewardedVideoAvailable.Raise(adInfo);
        network.rewardedVideoShowFailed.Raise({520, "The ad could not be shown"}, adInfo);
        network.impressionDataReady.Raise(impression);
    });
    Step();

    // The fields that the three events share. A new event that names an ad instance can be checked
    // by adding its name to the loop below.
    const std::vector<std::pair<std::string_view, std::string>> instance = {
        {"AuctionId", "auction"}, {"AdUnit", "unit"}, {"AdNetwork", "network"},   {"InstanceName", "name"},
        {"InstanceId", "id"},     {"Ab", "B"},        {"SegmentName", "segment"},
    };
    for (const std::string_view name :
         {"ironsourceRewardedVideoLoad", "ironsourceRewardedVideoFailedToShow", "ironsourceAdImpressionRevenue"})
        for (const auto& [field, value] : instance)
            EXPECT_EQ(analytics->Last(name).Get(field).ToString(), value) << name << " " << field;
    // The failed show is left out here, since these revenue fields are checked for loads and
    // impressions.
    for (const std::string_view name : {"ironsourceRewardedVideoLoad", "ironsourceAdImpressionRevenue"})
    {
        const analytics::LoggedEvent& event = analytics->Last(name);
        // 0.25 and 1.5 have exact binary forms, so comparing them with == is sound.
        EXPECT_EQ(event.Get("Revenue").Get<double>(), 0.25) << name;
        EXPECT_EQ(event.Get("LifeTimeRevenue").Get<double>(), 1.5) << name;
        EXPECT_EQ(event.Get("CurrencyCode").ToString(), "USD") << name;
        EXPECT_EQ(event.Get("Precision").ToString(), "BID") << name;
    }
}

TEST(IronsourceAdEventsLogger, FramesItsLinesWithRules)
{
    // The rule is 72 dashes long. It stands under the title and again at the end, with no line
    // break after the last one.
    const std::string rule(72, '-');
    EXPECT_EQ(IronsourceAdEventsLogger::LogMessage("Interstitial", "Load Error"),
              "####### [Interstitial] #######\n" + rule + "\nLoad Error\n" + rule);
    // The details follow the message after an empty line, in a fixed order that is not the order
    // of the struct. An empty value keeps its label, as the ad unit does, and 0.5 is printed
    // without further zeros.
    EXPECT_EQ(IronsourceAdEventsLogger::LogMessageWithAdInfo(
                  "Rewarded Video", "Opened", {.country = "DE", .ab = "A", .adNetwork = "n", .revenue = 0.5}),
              "####### [Rewarded Video] #######\n" + rule +
                  "\nOpened\n\nA/B: A\nCountry: DE\nRevenue: 0.5\nAd Network: n\nAd Unit: \n" + rule);
}

} // namespace
} // namespace fizzmere::ads::mediation
