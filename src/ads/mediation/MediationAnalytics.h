#pragma once

#include "ads/mediation/MediationEvents.h"

#include <memory>
#include <optional>

// What the ad network reports, turned into analytics events, the partners' ad revenue and debug lines.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
class IExternalAnalytics;
} // namespace fizzmere::analytics

namespace fizzmere::ads::mediation {

/// Reports each impression with its revenue to analytics and, as "ad_revenue", to the partners.
class AdImpressionRevenueEventSender final : public Object
{
public:
    static constexpr std::string_view EXTERNAL_ANALYTICS_EVENT_NAME = "ad_revenue";

    /// Subscribes to the main-thread impressions.
    AdImpressionRevenueEventSender(Ref<analytics::IAnalytics> analytics,
                                   Ref<analytics::IExternalAnalytics> externalAnalytics,
                                   const Ref<IIronsourceEvents>& ironsourceEvents);

    void OnImpressionDataReady(const platform::AdNetworkImpressionData& impression);

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<analytics::IExternalAnalytics> externalAnalytics;
};

class IIronsourceRewardedVideoAnalyticsReporter : public virtual Object
{
public:
    virtual void ReportRewardedVideoLoaded(const platform::AdNetworkAdInfo& adInfo, double loadTime) = 0;
    virtual void ReportRewardedVideoFailedToLoad(const platform::AdNetworkError& error, double loadTime) = 0;
    virtual void ReportRewardedVideoFailedToShow(const platform::AdNetworkError& error,
                                                 const platform::AdNetworkAdInfo& adInfo) = 0;
};

/// Logs "ironsourceRewardedVideoLoad" and "ironsourceRewardedVideoFailedToShow". Main thread only.
class IronsourceRewardedVideoAnalyticsReporter final : public IIronsourceRewardedVideoAnalyticsReporter
{
public:
    explicit IronsourceRewardedVideoAnalyticsReporter(Ref<analytics::IAnalytics> analytics);

    void ReportRewardedVideoLoaded(const platform::AdNetworkAdInfo& adInfo, double loadTime) override;
    /// Without revenue and precision, which the event requires: 0, 0 and "".
    void ReportRewardedVideoFailedToLoad(const platform::AdNetworkError& error, double loadTime) override;
    void ReportRewardedVideoFailedToShow(const platform::AdNetworkError& error,
                                         const platform::AdNetworkAdInfo& adInfo) override;

private:
    Ref<analytics::IAnalytics> analytics;
};

/// Hands each report from any thread to the main thread.
class IronsourceRewardedVideosEventsDispatcherAnalyticsReporter final : public IIronsourceRewardedVideoAnalyticsReporter
{
public:
    IronsourceRewardedVideosEventsDispatcherAnalyticsReporter(
        Ref<IIronsourceRewardedVideoAnalyticsReporter> analyticsReporter,
        const Weak<EngineMainThreadDispatcher>& mainThreadDispatcher);

    void ReportRewardedVideoLoaded(const platform::AdNetworkAdInfo& adInfo, double loadTime) override;
    void ReportRewardedVideoFailedToLoad(const platform::AdNetworkError& error, double loadTime) override;
    void ReportRewardedVideoFailedToShow(const platform::AdNetworkError& error,
                                         const platform::AdNetworkAdInfo& adInfo) override;

private:
    Ref<IIronsourceRewardedVideoAnalyticsReporter> analyticsReporter;
    std::shared_ptr<MainThreadQueue> queue;
};

/// Measures how long the network takes from its initialisation, or from losing its video, to the next loaded video
/// or failed load. It hears the network directly, on the network's thread.
class IronsourceRewardedVideoEventsSender final : public Object
{
public:
    IronsourceRewardedVideoEventsSender(Ref<IIronsourceRewardedVideoAnalyticsReporter> rewardedVideoAnalyticsReporter,
                                        platform::AdNetworkEvents& network);

    void HandleAdReadyEvent(const platform::AdNetworkAdInfo& adInfo);
    void HandleAdLoadFailedEvent(const platform::AdNetworkError& error);
    void HandleAdAvailableEvent(const platform::AdNetworkAdInfo& adInfo);
    void HandleAdUnavailableEvent();
    void HandleSdkInitialization();
    void HandleShowAdFailedEvent(const platform::AdNetworkError& error, const platform::AdNetworkAdInfo& adInfo);

private:
    void StartStopWatch();
    /// The whole milliseconds since the start, and no stopwatch any more; none when none ran.
    std::optional<double> StopStopWatch();

    Ref<IIronsourceRewardedVideoAnalyticsReporter> rewardedVideoAnalyticsReporter;
    std::optional<double> currentStopWatch;
};

/// One debug line for each of the network's events. The game does not make one; a build that wants the traces does.
class IronsourceAdEventsLogger final : public Object
{
public:
    IronsourceAdEventsLogger(const Ref<IIronsourceEvents>& ironsourceEvents,
                             const Ref<IIronsourceRewardedVideoEvents>& rewardedVideoEvents,
                             const Ref<IIronsourceInterstitialEvents>& interstitialEvents);

    static std::string LogMessage(const std::string& title, const std::string& message);
    static std::string LogMessageWithAdInfo(const std::string& title, const std::string& message,
                                            const platform::AdNetworkAdInfo& adInfo);
    static std::string ImpressionMessage(const platform::AdNetworkImpressionData& impression);
};

void RegisterMediationAnalyticsTypes(TypeModule& module);

} // namespace fizzmere::ads::mediation
