/*
 * Turns ad network callbacks into analytics events, a partner revenue record and debug text. An
 * impression goes from its event directly to both analytics services. A rewarded video load takes
 * a longer path: the events sender times it with a stopwatch and calls the reporter interface,
 * where one implementation queues the call for the main thread and the other builds and logs the
 * event. The event structs are described field by field in RegisterMediationAnalyticsTypes, so a
 * field added to a struct is not described until it is added there too. The logger stands apart
 * and only formats text.
 */
#include "ads/mediation/MediationAnalytics.h"

#include "ads/mediation/MediationSettings.h"
#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <cmath>

namespace fizzmere::ads::mediation {
namespace {

using analytics::EventAttribute;
using analytics::OptionalParam;
using analytics::RequiredParam;
using platform::AdNetworkAdInfo;
using platform::AdNetworkError;
using platform::AdNetworkImpressionData;
using platform::AdNetworkPlacement;

// The default currency code of the events that carry revenue, and also the one sent to the
// partners, so that both reports agree.
constexpr std::string_view currency = "USD";
// The line of 72 dashes that frames the debug messages.
const std::string rule(72, '-');

struct IronsourceAdImpressionRevenueEvent
{
    RequiredParam<double> revenue;
    RequiredParam<double> lifeTimeRevenue;
    // Has a default because the code that fills the event leaves it out of its designated
    // initialisers.
    RequiredParam<std::string> currencyCode = std::string(currency);
    RequiredParam<std::string> precision, country, auctionId, adUnit, adNetwork, instanceName, instanceId, placement,
        ab;
    OptionalParam<std::string> segmentName;
};

// One event serves both outcomes, told apart by success. A loaded video leaves the error fields
// unset, and a failed load leaves the ad instance fields unset, so both groups are optional here,
// while the revenue fields are required either way.
struct IronsourceRewardedVideoLoadEvent
{
    RequiredParam<bool> success;
    RequiredParam<double> loadTime;
    OptionalParam<std::string> auctionId, adUnit, adNetwork, instanceName, instanceId, ab, segmentName;
    OptionalParam<int> errorCode;
    OptionalParam<std::string> errorDescription;
    RequiredParam<double> revenue;
    RequiredParam<double> lifeTimeRevenue;
    RequiredParam<std::string> currencyCode = std::string(currency);
    RequiredParam<std::string> precision;
};

// A failed show comes with both an error and the ad's info, so the error and the ad instance are
// required here, unlike in the load event.
struct IronsourceRewardedVideoFailedToShowEvent
{
    RequiredParam<int> errorCode;
    RequiredParam<std::string> errorDescription, auctionId, adUnit, adNetwork, instanceName, instanceId, ab;
    OptionalParam<std::string> segmentName;
};

/// The ad instance that the network names in each of its reports, under the same names in every event.
template <class Event, class Builder>
void AddAdInstanceFields(Builder& type)
{
    // Ab and SegmentName are left to the callers, because the position differs: the impression
    // event registers Placement between InstanceId and Ab.
    type.Field("AuctionId", &Event::auctionId)
        .Field("AdUnit", &Event::adUnit)
        .Field("AdNetwork", &Event::adNetwork)
        .Field("InstanceName", &Event::instanceName)
        .Field("InstanceId", &Event::instanceId);
}

// Works for an event that has all four members. The failed-to-show event has none of them and is
// registered without this call.
template <class Event, class Builder>
void AddRevenueFields(Builder& type)
{
    type.Field("Revenue", &Event::revenue)
        .Field("LifeTimeRevenue", &Event::lifeTimeRevenue)
        .Field("CurrencyCode", &Event::currencyCode)
        .Field("Precision", &Event::precision);
}

/// Copies the ad instance from an ad's info or an impression, which name it alike.
template <class Event, class Source>
Event WithAdInstance(Event event, const Source& source)
{
    // The event arrives by value with its own fields already filled. These seven are overwritten
    // from the source and the others pass through untouched, so a placement or an error code set
    // by the caller survives.
    event.auctionId = source.auctionId;
    event.adUnit = source.adUnit;
    event.adNetwork = source.adNetwork;
    event.instanceName = source.instanceName;
    event.instanceId = source.instanceId;
    event.ab = source.ab;
    event.segmentName = source.segmentName;
    return event;
}

// A missing value becomes empty text, so the debug output tells a missing revenue from a zero one.
// The analytics events do not make that difference: there a missing revenue is sent as 0.
std::string OptionalNumber(const std::optional<double>& value)
{
    return value ? fmt::format("{}", *value) : std::string();
}

// Passes the log a callable instead of finished text, so the formatting is done only when the log
// calls it. The callers' lambdas capture the event's data by reference, so the callable must not
// be kept after this call returns.
void Debug(std::function<std::string()> line)
{
    runtime::Log::Debug(IronSourceLogCategory, [&] { return line(); });
}

// The word in what tells the two uses apart: "Clicked" with placement "home", reward "coins" and
// amount 5 gives "RewardedVideo Clicked! RewardPlacement: home RewardName: coins RewardAmount: 5".
std::string PlacementMessage(std::string_view what, const AdNetworkPlacement& placement)
{
    return fmt::format("RewardedVideo {}! RewardPlacement: {} RewardName: {} RewardAmount: {}", what,
                       placement.placementName, placement.rewardName, placement.rewardAmount);
}

} // namespace

// Describes the three events to the type registry. Each has two names: the type name, made of the
// prefix and the struct's name, and the event name in its EventAttribute. Both are plain strings,
// so renaming a C++ struct changes neither.
void RegisterMediationAnalyticsTypes(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.IronsourceMediation.Analytics.";
    using Impression = IronsourceAdImpressionRevenueEvent;
    auto impression = module.Add<Impression>(prefix + "IronsourceAdImpressionRevenueEvent");
    impression.Attributes(EventAttribute{"ironsourceAdImpressionRevenue"});
    // The event type is given explicitly, because only the builder's type can be deduced from the
    // argument.
    AddRevenueFields<Impression>(impression);
    impression.Field("Country", &Impression::country);
    AddAdInstanceFields<Impression>(impression);
    impression.Field("Placement", &Impression::placement)
        .Field("Ab", &Impression::ab)
        .Field("SegmentName", &Impression::segmentName);
    using Load = IronsourceRewardedVideoLoadEvent;
    auto load = module.Add<Load>(prefix + "IronsourceRewardedVideoLoadEvent");
    load.Attributes(EventAttribute{"ironsourceRewardedVideoLoad"})
        .Field("Success", &Load::success)
        .Field("LoadTime", &Load::loadTime);
    AddAdInstanceFields<Load>(load);
    load.Field("Ab", &Load::ab)
        .Field("SegmentName", &Load::segmentName)
        .Field("ErrorCode", &Load::errorCode)
        .Field("ErrorDescription", &Load::errorDescription);
    // The revenue block comes last here but first in the impression event. The helpers fix the
    // order only within their own block.
    AddRevenueFields<Load>(load);
    using FailedToShow = IronsourceRewardedVideoFailedToShowEvent;
    auto failedToShow = module.Add<FailedToShow>(prefix + "IronsourceRewardedVideoFailedToShowEvent");
    failedToShow.Attributes(EventAttribute{"ironsourceRewardedVideoFailedToShow"})
        .Field("ErrorCode", &FailedToShow::errorCode)
        .Field("ErrorDescription", &FailedToShow::errorDescription);
    AddAdInstanceFields<FailedToShow>(failedToShow);
    failedToShow.Field("Ab", &FailedToShow::ab).Field("SegmentName", &FailedToShow::segmentName);
}

AdImpressionRevenueEventSender::AdImpressionRevenueEventSender(Ref<analytics::IAnalytics> analytics,
                                                               Ref<analytics::IExternalAnalytics> externalAnalytics,
                                                               const Ref<IIronsourceEvents>& ironsourceEvents)
    : analytics(std::move(analytics)), externalAnalytics(std::move(externalAnalytics))
{
    // The subscription holds the sender weakly, so it does not keep it alive, and once the sender
    // is gone the handler does nothing. Some owner has to hold the sender for as long as
    // impressions are to be reported.
    ironsourceEvents->ImpressionDataReady.Subscribe([self = Weak(this)](const AdNetworkImpressionData& impression) {
        if (self)
            self->OnImpressionDataReady(impression);
    });
}

void AdImpressionRevenueEventSender::OnImpressionDataReady(const AdNetworkImpressionData& impression)
{
    // Placement, country, precision and the revenues are set here, because WithAdInstance copies
    // only the ad instance, Ab and the segment. The revenues are optional in the impression but
    // required in the event, hence the fallback to 0.
    analytics->LogEvent(WithAdInstance(
        IronsourceAdImpressionRevenueEvent{
            .revenue = impression.revenue.value_or(0),
            .lifeTimeRevenue = impression.lifetimeRevenue.value_or(0),
            .precision = impression.precision,
            .country = impression.country,
            .placement = impression.placement,
        },
        impression));
    // The partner record names things differently: the instance id goes out as adUnitId, the
    // instance name as adUnitName, the auction id as impressionId and the ad unit as adType.
    // Swapping them to match by name would change what the partners receive.
    externalAnalytics->Track(std::string(EXTERNAL_ANALYTICS_EVENT_NAME), Any(analytics::AdRevenueDTO{
                                                                             .adPlatform = "Ironsource",
                                                                             .currencyCode = std::string(currency),
                                                                             .revenue = impression.revenue.value_or(0),
                                                                             .adUnitId = impression.instanceId,
                                                                             .adUnitName = impression.instanceName,
                                                                             .impressionId = impression.auctionId,
                                                                             .networkName = impression.adNetwork,
                                                                             .adPlacementName = impression.placement,
                                                                             .adType = impression.adUnit,
                                                                         }));
}

IronsourceRewardedVideoAnalyticsReporter::IronsourceRewardedVideoAnalyticsReporter(Ref<analytics::IAnalytics> analytics)
    : analytics(std::move(analytics))
{}

void IronsourceRewardedVideoAnalyticsReporter::ReportRewardedVideoLoaded(const AdNetworkAdInfo& adInfo, double loadTime)
{
    // The error fields are not set, so they stay empty optionals. The load time is passed on
    // unchanged, in the unit the caller measured it.
    analytics->LogEvent(WithAdInstance(
        IronsourceRewardedVideoLoadEvent{
            .success = true,
            .loadTime = loadTime,
            .revenue = adInfo.revenue.value_or(0),
            .lifeTimeRevenue = adInfo.lifetimeRevenue.value_or(0),
            .precision = adInfo.precision,
        },
        adInfo));
}

void IronsourceRewardedVideoAnalyticsReporter::ReportRewardedVideoFailedToLoad(const AdNetworkError& error,
                                                                               double loadTime)
{
    // The error names no ad, so there is nothing for WithAdInstance to copy, and the instance, Ab
    // and segment fields stay unset.
    analytics->LogEvent(IronsourceRewardedVideoLoadEvent{
        .success = false,
        .loadTime = loadTime,
        .errorCode = error.code,
        .errorDescription = error.description,
        .revenue = 0.0,
        .lifeTimeRevenue = 0.0,
        .precision = std::string(),
    });
}

void IronsourceRewardedVideoAnalyticsReporter::ReportRewardedVideoFailedToShow(const AdNetworkError& error,
                                                                               const AdNetworkAdInfo& adInfo)
{
    analytics->LogEvent(WithAdInstance(
        IronsourceRewardedVideoFailedToShowEvent{.errorCode = error.code, .errorDescription = error.description},
        adInfo));
}

// The component is dereferenced here, so it has to be alive during construction. Afterwards only
// the shared queue is kept, and reports from other threads never touch the component.
IronsourceRewardedVideosEventsDispatcherAnalyticsReporter::IronsourceRewardedVideosEventsDispatcherAnalyticsReporter(
    Ref<IIronsourceRewardedVideoAnalyticsReporter> analyticsReporter,
    const Weak<EngineMainThreadDispatcher>& mainThreadDispatcher)
    : analyticsReporter(std::move(analyticsReporter)), queue(mainThreadDispatcher->Queue())
{}

void IronsourceRewardedVideosEventsDispatcherAnalyticsReporter::ReportRewardedVideoLoaded(const AdNetworkAdInfo& adInfo,
                                                                                          double loadTime)
{
    // The ad info is copied into the action, because the caller's reference may be gone by the
    // time the main thread runs it. The action holds the inner reporter instead of this object, so
    // a queued report does not depend on the dispatcher still existing.
    queue->Push(
        [reporter = analyticsReporter, adInfo, loadTime] { reporter->ReportRewardedVideoLoaded(adInfo, loadTime); });
}

void IronsourceRewardedVideosEventsDispatcherAnalyticsReporter::ReportRewardedVideoFailedToLoad(
    const AdNetworkError& error, double loadTime)
{
    queue->Push([reporter = analyticsReporter, error, loadTime] {
        reporter->ReportRewardedVideoFailedToLoad(error, loadTime);
    });
}

void IronsourceRewardedVideosEventsDispatcherAnalyticsReporter::ReportRewardedVideoFailedToShow(
    const AdNetworkError& error, const AdNetworkAdInfo& adInfo)
{
    queue->Push(
        [reporter = analyticsReporter, error, adInfo] { reporter->ReportRewardedVideoFailedToShow(error, adInfo); });
}

IronsourceRewardedVideoEventsSender::IronsourceRewardedVideoEventsSender(
    Ref<IIronsourceRewardedVideoAnalyticsReporter> rewardedVideoAnalyticsReporter, platform::AdNetworkEvents& network)
    : rewardedVideoAnalyticsReporter(std::move(rewardedVideoAnalyticsReporter))
{
    // The network's lists keep the sender for good.
    const Ref<IronsourceRewardedVideoEventsSender> self(this);
    network.rewardedVideoReady.Add([self](const AdNetworkAdInfo& adInfo) { self->HandleAdReadyEvent(adInfo); });
    network.rewardedVideoLoadFailed.Add([self](const AdNetworkError& error) { self->HandleAdLoadFailedEvent(error); });
    network.rewardedVideoAvailable.Add([self](const AdNetworkAdInfo& adInfo) { self->HandleAdAvailableEvent(adInfo); });
    network.rewardedVideoUnavailable.Add([self] { self->HandleAdUnavailableEvent(); });
    network.sdkInitializationCompleted.Add([self] { self->HandleSdkInitialization(); });
    // A failed show is passed on with its ad info and has no part in the timing, which only the
    // five events above start or stop.
    network.rewardedVideoShowFailed.Add([self](const AdNetworkError& error, const AdNetworkAdInfo& adInfo) {
        self->HandleShowAdFailedEvent(error, adInfo);
    });
}

void IronsourceRewardedVideoEventsSender::HandleAdReadyEvent(const AdNetworkAdInfo& adInfo)
{
    // Without a running stopwatch there is no load to time, so nothing is reported. This also
    // drops repeats: the first event that ends the load takes the stopwatch, and the next one
    // finds none.
    if (const std::optional<double> loadTime = StopStopWatch())
        rewardedVideoAnalyticsReporter->ReportRewardedVideoLoaded(adInfo, *loadTime);
}

void IronsourceRewardedVideoEventsSender::HandleAdLoadFailedEvent(const AdNetworkError& error)
{
    // A failure uses up the stopwatch just as a success does, so one start gives at most one load
    // event.
    if (const std::optional<double> loadTime = StopStopWatch())
        rewardedVideoAnalyticsReporter->ReportRewardedVideoFailedToLoad(error, *loadTime);
}

void IronsourceRewardedVideoEventsSender::HandleAdAvailableEvent(const AdNetworkAdInfo& adInfo)
{
    // Ready and available both mean a loaded video. If the network announces the same video
    // through both, only the first is reported, because it has already stopped the stopwatch.
    HandleAdReadyEvent(adInfo);
}

void IronsourceRewardedVideoEventsSender::HandleAdUnavailableEvent()
{
    // Losing the video starts the wait for the next one.
    StartStopWatch();
}

void IronsourceRewardedVideoEventsSender::HandleSdkInitialization()
{
    StartStopWatch();
}

void IronsourceRewardedVideoEventsSender::HandleShowAdFailedEvent(const AdNetworkError& error,
                                                                  const AdNetworkAdInfo& adInfo)
{
    rewardedVideoAnalyticsReporter->ReportRewardedVideoFailedToShow(error, adInfo);
}

void IronsourceRewardedVideoEventsSender::StartStopWatch()
{
    // A second start replaces the first. If the video becomes unavailable at 10 s and again at 12
    // s, and one is ready at 15 s, the load time is 3000 ms, not 5000.
    currentStopWatch = Time::RealTime();
}

std::optional<double> IronsourceRewardedVideoEventsSender::StopStopWatch()
{
    // Reads and clears the start in one step, so a second stop returns nothing. With a start at
    // 2.0 s and a stop at 3.2345 s, the difference of 1234.5 ms is rounded down to 1234.
    const std::optional<double> start = std::exchange(currentStopWatch, std::nullopt);
    if (!start)
        return std::nullopt;
    // A little above a whole millisecond, so that a sum of frames that makes exactly one is not rounded below it.
    return std::floor((Time::RealTime() - *start) * 1000 + 1e-6);
}

// The handlers capture no pointer to the logger, only copies of the titles, and call its static
// functions. They therefore need no weak check and keep working even if the logger itself is
// destroyed.
IronsourceAdEventsLogger::IronsourceAdEventsLogger(const Ref<IIronsourceEvents>& ironsourceEvents,
                                                   const Ref<IIronsourceRewardedVideoEvents>& rewardedVideoEvents,
                                                   const Ref<IIronsourceInterstitialEvents>& interstitialEvents)
{
    const std::string video = "Rewarded Video";
    const std::string interstitial = "Interstitial";
    // Makes the handler for events that bring only an ad's info. The returned lambda copies the
    // title and message, because the parameters are gone long before the event fires.
    const auto withAdInfo = [](std::string title, std::string message) {
        return [title, message](const AdNetworkAdInfo& adInfo) {
            Debug([&] { return LogMessageWithAdInfo(title, message, adInfo); });
        };
    };

    ironsourceEvents->SDKInitialized.Subscribe(
        [] { Debug([] { return "Ironsource got SdkInitializationCompletedEvent"; }); });
    ironsourceEvents->ImpressionDataReady.Subscribe(
        [](const AdNetworkImpressionData& impression) { Debug([&] { return ImpressionMessage(impression); }); });

    rewardedVideoEvents->AdOpened.Subscribe(withAdInfo(video, "RewardedVideo Opened"));
    rewardedVideoEvents->AdClosed.Subscribe(withAdInfo(video, "RewardedVideo Closed"));
    rewardedVideoEvents->AdAvailable.Subscribe(withAdInfo(video, "RewardedVideo Available"));
    // This event brings no ad info, so it cannot use withAdInfo and gets the shorter message.
    rewardedVideoEvents->AdUnavailable.Subscribe(
        [video] { Debug([&] { return LogMessage(video, "RewardedVideo Unavailable"); }); });
    // The title is captured by value, since the local string ends with the constructor. The inner
    // lambda may use references, because it is used while the handler still runs.
    rewardedVideoEvents->AdShowFailed.Subscribe([video](const AdNetworkError& error, const AdNetworkAdInfo& adInfo) {
        Debug([&] {
            return LogMessageWithAdInfo(
                video,
                fmt::format("Rewarded Video Show Error! Code: {} - Description: {}", error.code, error.description),
                adInfo);
        });
    });
    rewardedVideoEvents->AdRewarded.Subscribe(
        [video](const AdNetworkPlacement& placement, const AdNetworkAdInfo& adInfo) {
            Debug([&] { return LogMessageWithAdInfo(video, PlacementMessage("Reward", placement), adInfo); });
        });
    rewardedVideoEvents->AdClicked.Subscribe(
        [video](const AdNetworkPlacement& placement, const AdNetworkAdInfo& adInfo) {
            Debug([&] { return LogMessageWithAdInfo(video, PlacementMessage("Clicked", placement), adInfo); });
        });

    interstitialEvents->AdReady.Subscribe(withAdInfo(interstitial, "Interstitial ad ready to be shown"));
    // A failed load has no ad to describe, unlike a failed show, so only the code and description
    // are logged.
    interstitialEvents->AdLoadFailed.Subscribe([interstitial](const AdNetworkError& error) {
        Debug([&] {
            return LogMessage(interstitial, fmt::format("Interstitial Load Error! Code: {} - Description: {}",
                                                        error.code, error.description));
        });
    });
    interstitialEvents->AdOpened.Subscribe(withAdInfo(interstitial, "Interstitial Opened"));
    interstitialEvents->AdClicked.Subscribe(withAdInfo(interstitial, "Interstitial Clicked"));
    interstitialEvents->AdShowSucceeded.Subscribe(withAdInfo(interstitial, "Interstitial Shown"));
    interstitialEvents->AdShowFailed.Subscribe(
        [interstitial](const AdNetworkError& error, const AdNetworkAdInfo& adInfo) {
            Debug([&] {
                return LogMessageWithAdInfo(
                    interstitial,
                    fmt::format("Interstitial Show Error! Code: {} - Description: {}", error.code, error.description),
                    adInfo);
            });
        });
    interstitialEvents->AdClosed.Subscribe(withAdInfo(interstitial, "Interstitial Closed"));

    // An empty segment name is skipped, so no framed message without content is logged.
    ironsourceEvents->SegmentReceived.Subscribe([](const std::string& segment) {
        if (!segment.empty())
            Debug([&] { return LogMessage("IronsourceMediation Segment", segment); });
    });
}

// Gives four lines: the title between hash marks, a rule, the message and a rule, with no line
// break at the end.
std::string IronsourceAdEventsLogger::LogMessage(const std::string& title, const std::string& message)
{
    return "####### [" + title + "] #######\n" + rule + "\n" + message + "\n" + rule;
}

std::string IronsourceAdEventsLogger::LogMessageWithAdInfo(const std::string& title, const std::string& message,
                                                           const AdNetworkAdInfo& adInfo)
{
    // The nine placeholders are filled by position, so a new label needs its argument at the same
    // place in the list. A missing revenue leaves the text after "Revenue: " empty.
    return fmt::format("####### [{}] #######\n{}\n{}\n\nA/B: {}\nCountry: {}\nRevenue: {}\nAd Network: {}\nAd Unit: "
                       "{}\n{}",
                       title, rule, message, adInfo.ab, adInfo.country, OptionalNumber(adInfo.revenue),
                       adInfo.adNetwork, adInfo.adUnit, rule);
}

std::string IronsourceAdEventsLogger::ImpressionMessage(const AdNetworkImpressionData& impression)
{
    // Sixteen values are matched to the labels by position only. Most are text, so two swapped
    // arguments would still compile and print under the wrong labels. Missing revenue, lifetime
    // revenue or conversion value print as empty text.
    return fmt::format("####### [IMPRESSION] #######\n|{}\n|AB: {}\n|Country: {}\n|Placement: {}\n|Precision: {}\n"
                       "|Revenue: {}\n|AdNetwork: {}\n|AdUnit: {}\n|AllData: {}\n|AuctionId: {}\n|ConversionValue: "
                       "{}\n|InstanceId: {}\n|InstanceName: {}\n|LifetimeRevenue: {}\n|SegmentName: {}\n|{}\n",
                       rule, impression.ab, impression.country, impression.placement, impression.precision,
                       OptionalNumber(impression.revenue), impression.adNetwork, impression.adUnit, impression.allData,
                       impression.auctionId,
                       impression.conversionValue ? fmt::format("{}", *impression.conversionValue) : std::string(),
                       impression.instanceId, impression.instanceName, OptionalNumber(impression.lifetimeRevenue),
                       impression.segmentName, rule);
}

} // namespace fizzmere::ads::mediation
