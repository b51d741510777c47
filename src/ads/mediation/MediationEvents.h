#pragma once

#include "ads/mediation/MainThreadDispatcher.h"
#include "platform/ads/AdNetwork.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The ad network's callbacks as the mediation hears them: a main-thread bridge carries each to the main thread, a
// direct bridge calls its subscribers on the network's own thread.

namespace fizzmere::ads::mediation {

/// Subscribers that any thread may change: the list is replaced whole by compare-and-swap, and a reader sees either
/// the old or the new one.
template <class... Args>
class MediationEvent
{
public:
    using Callback = std::function<void(const Args&...)>;

    /// Returns the token to unsubscribe with.
    int Subscribe(Callback callback)
    {
        const int token = ++shared->tokens;
        Replace([&](Subscribers& subscribers) { subscribers.push_back({token, callback}); });
        return token;
    }

    void Unsubscribe(int token)
    {
        Replace([token](Subscribers& subscribers) {
            std::erase_if(subscribers, [token](const Subscriber& s) { return s.token == token; });
        });
    }

    /// What the network calls: it takes the subscribers of that moment and calls them, on the main thread through the
    /// queue, or at once without one.
    std::function<void(Args...)> Forwarder(std::shared_ptr<MainThreadQueue> queue) const
    {
        return [shared = shared, queue = std::move(queue)](Args... args) {
            std::shared_ptr<const Subscribers> subscribers = shared->list.load();
            if (!queue)
                return Call(*subscribers, args...);
            queue->Push(
                [subscribers = std::move(subscribers), ... args = std::move(args)] { Call(*subscribers, args...); });
        };
    }

private:
    struct Subscriber
    {
        int token;
        Callback callback;
    };
    using Subscribers = std::vector<Subscriber>;

    struct Shared
    {
        std::atomic<std::shared_ptr<const Subscribers>> list{std::make_shared<const Subscribers>()};
        std::atomic<int> tokens = 0;
    };

    template <class Change>
    void Replace(const Change& change)
    {
        std::shared_ptr<const Subscribers> current = shared->list.load();
        while (true)
        {
            auto changed = std::make_shared<Subscribers>(*current);
            change(*changed);
            if (shared->list.compare_exchange_weak(current, std::move(changed)))
                return;
        }
    }

    static void Call(const Subscribers& subscribers, const Args&... args)
    {
        for (const Subscriber& subscriber : subscribers)
            subscriber.callback(args...);
    }

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

using AdInfoEvent = MediationEvent<platform::AdNetworkAdInfo>;
using AdErrorEvent = MediationEvent<platform::AdNetworkError>;
using AdShowFailedEvent = MediationEvent<platform::AdNetworkError, platform::AdNetworkAdInfo>;
using AdPlacementEvent = MediationEvent<platform::AdNetworkPlacement, platform::AdNetworkAdInfo>;

class IIronsourceEvents : public virtual Object
{
public:
    MediationEvent<> SDKInitialized;
    MediationEvent<std::string> SegmentReceived;
    MediationEvent<platform::AdNetworkImpressionData> ImpressionDataReady;
};

class IIronsourceInterstitialEvents : public virtual Object
{
public:
    AdInfoEvent AdClicked;
    AdInfoEvent AdClosed;
    AdInfoEvent AdOpened;
    AdInfoEvent AdReady;
    AdInfoEvent AdShowSucceeded;
    AdErrorEvent AdLoadFailed;
    AdShowFailedEvent AdShowFailed;
};

class IIronsourceRewardedVideoEvents : public virtual Object
{
public:
    MediationEvent<> AdUnavailable;
    AdInfoEvent AdAvailable;
    AdInfoEvent AdClosed;
    AdInfoEvent AdOpened;
    AdInfoEvent AdReady;
    AdErrorEvent AdLoadFailed;
    AdPlacementEvent AdRewarded;
    AdPlacementEvent AdClicked;
    AdShowFailedEvent AdShowFailed;
};

// Each subscribes to the network's callbacks when it is made, and stays subscribed for good.

class IronsourceQueuedEvents final : public IIronsourceEvents
{
public:
    IronsourceQueuedEvents(platform::AdNetworkEvents& network, const Weak<EngineMainThreadDispatcher>& dispatcher);
};

class IronsourceUnsafeEvents final : public IIronsourceEvents
{
public:
    explicit IronsourceUnsafeEvents(platform::AdNetworkEvents& network);
};

class IronsourceInterstitialQueuedEvents final : public IIronsourceInterstitialEvents
{
public:
    IronsourceInterstitialQueuedEvents(platform::AdNetworkEvents& network,
                                       const Weak<EngineMainThreadDispatcher>& dispatcher);
};

class IronsourceInterstitialUnsafeEvents final : public IIronsourceInterstitialEvents
{
public:
    explicit IronsourceInterstitialUnsafeEvents(platform::AdNetworkEvents& network);
};

class IronsourceRewardedVideoQueuedEvents final : public IIronsourceRewardedVideoEvents
{
public:
    IronsourceRewardedVideoQueuedEvents(platform::AdNetworkEvents& network,
                                        const Weak<EngineMainThreadDispatcher>& dispatcher);
};

class IronsourceRewardedVideoUnsafeEvents final : public IIronsourceRewardedVideoEvents
{
public:
    explicit IronsourceRewardedVideoUnsafeEvents(platform::AdNetworkEvents& network);
};

/// The six bridges, published by the mediation's build. The direct ones have no subscriber in the game.
class IIronsourceEventsFacade : public virtual Object
{
public:
    virtual Ref<IIronsourceEvents> IronsourceNotInMainThreadEvents() const = 0;
    virtual Ref<IIronsourceEvents> IronsourceEvents() const = 0;
    virtual Ref<IIronsourceInterstitialEvents> InterstitialNotInMainThreadEvents() const = 0;
    virtual Ref<IIronsourceInterstitialEvents> InterstitialEvents() const = 0;
    virtual Ref<IIronsourceRewardedVideoEvents> RewardedVideoNotInMainThreadEvents() const = 0;
    virtual Ref<IIronsourceRewardedVideoEvents> RewardedVideoEvents() const = 0;
};

class IronsourceEventsFacade final : public IIronsourceEventsFacade
{
public:
    /// Makes the six bridges in the order the mediation's build does.
    IronsourceEventsFacade(platform::AdNetworkEvents& network, const Weak<EngineMainThreadDispatcher>& dispatcher);

    Ref<IIronsourceEvents> IronsourceNotInMainThreadEvents() const override { return general.direct; }
    Ref<IIronsourceEvents> IronsourceEvents() const override { return general.queued; }
    Ref<IIronsourceInterstitialEvents> InterstitialNotInMainThreadEvents() const override
    {
        return interstitial.direct;
    }
    Ref<IIronsourceInterstitialEvents> InterstitialEvents() const override { return interstitial.queued; }
    Ref<IIronsourceRewardedVideoEvents> RewardedVideoNotInMainThreadEvents() const override
    {
        return rewardedVideo.direct;
    }
    Ref<IIronsourceRewardedVideoEvents> RewardedVideoEvents() const override { return rewardedVideo.queued; }

private:
    template <class Events>
    struct Pair
    {
        Ref<Events> queued;
        Ref<Events> direct;
    };

    Pair<IIronsourceEvents> general;
    Pair<IIronsourceInterstitialEvents> interstitial;
    Pair<IIronsourceRewardedVideoEvents> rewardedVideo;
};

} // namespace fizzmere::ads::mediation
