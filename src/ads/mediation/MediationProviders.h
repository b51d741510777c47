#pragma once

#include "ads/mediation/MediationSettings.h"
#include "ads/rules/InterstitialContracts.h"
#include "ads/rules/RewardedVideoContracts.h"
#include "platform/ads/AdNetwork.h"

#include <optional>

// The providers that offer the ad network's interstitials and rewarded videos to the presenters. Each follows one ad
// at a time through a wrapper, from its load through its show, and drops the wrapper when the show has ended.

namespace fizzmere::ads::mediation {

class IIronsourceInterstitialEvents;
class IIronsourceRewardedVideoEvents;
class IPersonalizedAdsFormController;

/// The auction id of the ad that a wrapper heard of last; none before any callback.
struct AdInfo
{
    std::optional<std::string> uniqueIdentifier;
};

class IronsourceInterstitial final : public Object
{
public:
    /// Subscribes at once.
    IronsourceInterstitial(const Ref<IIronsourceInterstitialEvents>& interstitialEvents, platform::IAdNetwork& network);

    bool IsLoading() const { return isLoading; }
    bool IsReady() const;

    /// Asks the network for an ad unless it has one ready.
    void Load();

    /// Shows the ad and waits until the network reports it closed or failed. Either callback may be empty.
    Routine Show(std::string placementName, std::function<void(AdInfo)> interstitialStarted,
                 std::function<void(AdInfo)> interstitialCompleted);

    AdInfo GetAdInfo() const;
    void SubscribeToInterstitialEvents();
    void UnsubscribeToInterstitialEvents();

private:
    void Keep(const platform::AdNetworkAdInfo& info) { ironSourceAdInfo = info; }

    Weak<IIronsourceInterstitialEvents> interstitialEvents;
    platform::IAdNetwork& network;
    bool isLoading = false;
    bool isInterstitialPlaying = false;
    std::optional<platform::AdNetworkAdInfo> ironSourceAdInfo;
    std::vector<int> subscriptions;
};

class IronsourceInterstitialProvider final : public IInterstitialProvider
{
public:
    IronsourceInterstitialProvider(IronsourceData ironsourceData, Ref<IAdAvailabilityProvider> adAvailabilityProvider,
                                   Ref<IMusicControlProvider> musicControlProvider, Ref<ISessionHandler> sessionHandler,
                                   Ref<IPersonalizedAdsFormController> personalizedAdsFormController,
                                   Ref<IIronsourceInterstitialEvents> interstitialEvents,
                                   platform::IAdNetwork& network = platform::AdNetwork());

    bool IsInterstitialAvailable() const override;
    bool IsRequestingInterstitial() const override;
    /// Also loads again after a failed load, so that one "no fill" does not end interstitials.
    void RequestInterstitial() override;
    int Priority() const override { return ironsourceData.interstitialAdPriority; }
    std::string AdProviderDisplayName() const override { return "Ironsource"; }
    bool AreInterstitialsEnabled() const override;
    /// Without an ad, ends without callbacks.
    Routine ShowInterstitial(Started interstitialStarted, Completed interstitialCompleted) override;

private:
    IronsourceData ironsourceData;
    Ref<IAdAvailabilityProvider> adAvailabilityProvider;
    Ref<IMusicControlProvider> musicControlProvider;
    Ref<ISessionHandler> sessionHandler;
    Ref<IPersonalizedAdsFormController> personalizedAdsFormController;
    Ref<IIronsourceInterstitialEvents> interstitialEvents;
    platform::IAdNetwork& network;
    Ref<IronsourceInterstitial> interstitial;
};

class IronsourceRewardedVideo final : public Object
{
public:
    /// Subscribes at once; fetching automatically, it is loading while the network has no video.
    IronsourceRewardedVideo(const Ref<IIronsourceRewardedVideoEvents>& rewardedVideoEvents,
                            const IronsourceData& ironsourceData, platform::IAdNetwork& network);

    bool IsLoading() const { return isLoading; }
    bool IsVideoAvailable() const;
    bool IsFetchingAutomatically() const;

    /// Asks the network for a video, unless it fetches by itself or has one.
    void Load();

    /// Shows the video and waits until the network reports it closed or failed; `videoCompleted` hears whether it
    /// opened. Ends at once, without either callback, while the network has no video.
    Routine Show(std::string placementName, std::function<void(AdInfo)> videoStarted,
                 std::function<void(AdInfo, bool)> videoCompleted);

    AdInfo GetAdInfo() const;
    void SubscribeToRewardedVideoEvents();
    void UnsubscribeToRewardedVideoEvents();

private:
    void Keep(const platform::AdNetworkAdInfo& info) { ironSourceAdInfo = info; }

    Weak<IIronsourceRewardedVideoEvents> rewardedVideoEvents;
    RewardedVideoLoadMode loadMode;
    platform::IAdNetwork& network;
    bool isLoading = false;
    bool rewardedVideoSeen = false;
    bool isVideoPlaying = false;
    std::optional<platform::AdNetworkAdInfo> ironSourceAdInfo;
    std::vector<int> subscriptions;
};

class IronsourceRewardedVideoProvider final : public IRewardedVideoProvider
{
public:
    /// Fetching automatically, it requests a video at once.
    IronsourceRewardedVideoProvider(IronsourceData ironsourceData, Ref<IAdAvailabilityProvider> adAvailabilityProvider,
                                    Ref<IMusicControlProvider> musicControlProvider,
                                    Ref<IPersonalizedAdsFormController> personalizedAdsFormController,
                                    Ref<IIronsourceRewardedVideoEvents> rewardedVideoEvents,
                                    platform::IAdNetwork& network = platform::AdNetwork());

    bool IsVideoAvailableForContext(const AdGroupContext& context) const override;
    bool IsVideoAvailable() const override;
    bool IsPreparingVideoForContext(const AdGroupContext& context) const override;
    bool IsPreparingVideo() const override;
    /// Also loads again after a failed load.
    void RequestVideo() override;
    int Priority() const override { return ironsourceData.rewardedVideoAdPriority; }
    std::string AdProviderDisplayName() const override { return "Ironsource"; }
    bool AreVideosEnabled() const override;
    Routine ShowVideo(AdGroupContext context, Started videoStarted, Completed videoCompleted) override;

private:
    IronsourceData ironsourceData;
    Ref<IAdAvailabilityProvider> adAvailabilityProvider;
    Ref<IMusicControlProvider> musicControlProvider;
    Ref<IPersonalizedAdsFormController> personalizedAdsFormController;
    Ref<IIronsourceRewardedVideoEvents> rewardedVideoEvents;
    platform::IAdNetwork& network;
    Ref<IronsourceRewardedVideo> ironsourceRewardedVideo;
};

} // namespace fizzmere::ads::mediation
