#pragma once

#include "core/object/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The ad network's client, and what it tells of its ads.

namespace fizzmere::platform {

/// What the ad network tells of the ad that a callback concerns.
struct AdNetworkAdInfo
{
    std::string auctionId;
    std::string adUnit;
    std::string country;
    std::string ab;
    std::string segmentName;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;
};

struct AdNetworkError
{
    std::int32_t code = 0;
    std::string description;
};

/// The reward of a rewarded-video placement.
struct AdNetworkPlacement
{
    std::string rewardName;
    std::int32_t rewardAmount = 0;
    std::string placementName;
};

/// One shown ad, with what it earned.
struct AdNetworkImpressionData : AdNetworkAdInfo
{
    std::string placement;
    std::string adFormat;
    std::string mediationAdUnitName;
    std::string mediationAdUnitId;
    std::optional<std::int32_t> conversionValue;
    /// All of it as one JSON text.
    std::string allData;
};

/// A list of callbacks that any thread may add to and raise. Nothing is ever removed.
template <class... Args>
class AdNetworkCallbacks
{
public:
    void Add(std::function<void(Args...)> callback)
    {
        const std::scoped_lock lock(mutex);
        callbacks.push_back(std::move(callback));
    }

    /// Calls each in the order added, on the calling thread, outside the lock.
    void Raise(const Args&... args) const
    {
        std::vector<std::function<void(Args...)>> copy;
        {
            const std::scoped_lock lock(mutex);
            copy = callbacks;
        }
        for (const auto& callback : copy)
            callback(args...);
    }

private:
    mutable std::mutex mutex;
    std::vector<std::function<void(Args...)>> callbacks;
};

/// The ad network's callbacks. They come on a thread of the network's own, never on the main thread.
struct AdNetworkEvents
{
    AdNetworkCallbacks<> sdkInitializationCompleted;
    AdNetworkCallbacks<std::string> segmentReceived;
    AdNetworkCallbacks<AdNetworkImpressionData> impressionDataReady;

    AdNetworkCallbacks<AdNetworkAdInfo> interstitialClicked;
    AdNetworkCallbacks<AdNetworkAdInfo> interstitialClosed;
    AdNetworkCallbacks<AdNetworkAdInfo> interstitialOpened;
    AdNetworkCallbacks<AdNetworkAdInfo> interstitialReady;
    AdNetworkCallbacks<AdNetworkAdInfo> interstitialShowSucceeded;
    AdNetworkCallbacks<AdNetworkError> interstitialLoadFailed;
    AdNetworkCallbacks<AdNetworkError, AdNetworkAdInfo> interstitialShowFailed;

    AdNetworkCallbacks<> rewardedVideoUnavailable;
    AdNetworkCallbacks<AdNetworkAdInfo> rewardedVideoAvailable;
    AdNetworkCallbacks<AdNetworkAdInfo> rewardedVideoClosed;
    AdNetworkCallbacks<AdNetworkAdInfo> rewardedVideoOpened;
    AdNetworkCallbacks<AdNetworkAdInfo> rewardedVideoReady;
    AdNetworkCallbacks<AdNetworkError> rewardedVideoLoadFailed;
    AdNetworkCallbacks<AdNetworkPlacement, AdNetworkAdInfo> rewardedVideoRewarded;
    AdNetworkCallbacks<AdNetworkPlacement, AdNetworkAdInfo> rewardedVideoClicked;
    AdNetworkCallbacks<AdNetworkError, AdNetworkAdInfo> rewardedVideoShowFailed;
};

/// The phone's ad-mediation network. Its operations are called on the main thread; it answers through its events.
class IAdNetwork
{
public:
    virtual ~IAdNetwork() = default;

    AdNetworkEvents events;

    // Set up, before Init.
    virtual void SetManualLoadRewardedVideo(bool manual) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetSegment(const std::map<std::string, std::string>& customParameters) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placementName) const = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo(const std::string& placementName) = 0;
};

/// This process's network, which is the AdNetworkStandIn.
IAdNetwork& AdNetwork();

} // namespace fizzmere::platform
