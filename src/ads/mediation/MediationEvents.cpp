/*
 * Carries the ad network's callbacks into the mediation's events, once through the main-thread
 * queue and once directly. The constructor of each bridge passes its own events to the Connect
 * function for its group, with a queue or with null, and that argument alone decides the thread on
 * which subscribers are called. The facade makes a queued and a direct bridge for each group, so
 * both hear the same callbacks. Nothing here disconnects from the network.
 */
#include "ads/mediation/MediationEvents.h"

namespace fizzmere::ads::mediation {
namespace {

using platform::AdNetworkEvents;

// Args is deduced from both sides, so pairing a callback with an event of another payload does not
// compile. The forwarder shares the event's subscriber list and reads it at each call, so
// subscribers added after connecting are heard too.
template <class... Args>
void Connect(platform::AdNetworkCallbacks<Args...>& network, const MediationEvent<Args...>& event,
             const std::shared_ptr<MainThreadQueue>& queue)
{
    network.Add(event.Forwarder(queue));
}

// Dereferences the weak reference at once, so the dispatcher must be alive while a queued bridge
// is built. Afterwards the forwarders hold the queue itself and no longer need the dispatcher.
std::shared_ptr<MainThreadQueue> QueueOf(const Weak<EngineMainThreadDispatcher>& dispatcher)
{
    return dispatcher->Queue();
}

void ConnectGeneral(AdNetworkEvents& network, IIronsourceEvents& events, const std::shared_ptr<MainThreadQueue>& queue)
{
    Connect(network.sdkInitializationCompleted, events.SDKInitialized, queue);
    Connect(network.segmentReceived, events.SegmentReceived, queue);
    Connect(network.impressionDataReady, events.ImpressionDataReady, queue);
}

void ConnectInterstitial(AdNetworkEvents& network, IIronsourceInterstitialEvents& events,
                         const std::shared_ptr<MainThreadQueue>& queue)
{
    Connect(network.interstitialClicked, events.AdClicked, queue);
    Connect(network.interstitialClosed, events.AdClosed, queue);
    Connect(network.interstitialOpened, events.AdOpened, queue);
    Connect(network.interstitialReady, events.AdReady, queue);
    Connect(network.interstitialShowSucceeded, events.AdShowSucceeded, queue);
    Connect(network.interstitialLoadFailed, events.AdLoadFailed, queue);
    Connect(network.interstitialShowFailed, events.AdShowFailed, queue);
}

void ConnectRewardedVideo(AdNetworkEvents& network, IIronsourceRewardedVideoEvents& events,
                          const std::shared_ptr<MainThreadQueue>& queue)
{
    Connect(network.rewardedVideoUnavailable, events.AdUnavailable, queue);
    Connect(network.rewardedVideoAvailable, events.AdAvailable, queue);
    Connect(network.rewardedVideoClosed, events.AdClosed, queue);
    Connect(network.rewardedVideoOpened, events.AdOpened, queue);
    Connect(network.rewardedVideoReady, events.AdReady, queue);
    Connect(network.rewardedVideoLoadFailed, events.AdLoadFailed, queue);
    Connect(network.rewardedVideoRewarded, events.AdRewarded, queue);
    Connect(network.rewardedVideoClicked, events.AdClicked, queue);
    Connect(network.rewardedVideoShowFailed, events.AdShowFailed, queue);
}

} // namespace

IronsourceQueuedEvents::IronsourceQueuedEvents(AdNetworkEvents& network,
                                               const Weak<EngineMainThreadDispatcher>& dispatcher)
{
    // The events belong to the base class, which is complete before this body runs, so they can be
    // connected here.
    ConnectGeneral(network, *this, QueueOf(dispatcher));
}

IronsourceUnsafeEvents::IronsourceUnsafeEvents(AdNetworkEvents& network)
{
    ConnectGeneral(network, *this, nullptr);
}

IronsourceInterstitialQueuedEvents::IronsourceInterstitialQueuedEvents(
    AdNetworkEvents& network, const Weak<EngineMainThreadDispatcher>& dispatcher)
{
    ConnectInterstitial(network, *this, QueueOf(dispatcher));
}

IronsourceInterstitialUnsafeEvents::IronsourceInterstitialUnsafeEvents(AdNetworkEvents& network)
{
    ConnectInterstitial(network, *this, nullptr);
}

IronsourceRewardedVideoQueuedEvents::IronsourceRewardedVideoQueuedEvents(
    AdNetworkEvents& network, const Weak<EngineMainThreadDispatcher>& dispatcher)
{
    ConnectRewardedVideo(network, *this, QueueOf(dispatcher));
}

IronsourceRewardedVideoUnsafeEvents::IronsourceRewardedVideoUnsafeEvents(AdNetworkEvents& network)
{
    ConnectRewardedVideo(network, *this, nullptr);
}

// In each pair the queued bridge must come first: both convert to the same Ref type, so swapping
// them would compile and silently exchange their threads. Braces evaluate left to right, so the
// queued bridge also connects first.
IronsourceEventsFacade::IronsourceEventsFacade(AdNetworkEvents& network,
                                               const Weak<EngineMainThreadDispatcher>& dispatcher)
    : general{New<IronsourceQueuedEvents>(network, dispatcher), New<IronsourceUnsafeEvents>(network)},
      interstitial{New<IronsourceInterstitialQueuedEvents>(network, dispatcher),
                   New<IronsourceInterstitialUnsafeEvents>(network)},
      rewardedVideo{New<IronsourceRewardedVideoQueuedEvents>(network, dispatcher),
                    New<IronsourceRewardedVideoUnsafeEvents>(network)}
{}

} // namespace fizzmere::ads::mediation
