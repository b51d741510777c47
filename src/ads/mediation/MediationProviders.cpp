/*
 * Takes one ad of each kind from request to the end of its show. A request makes a wrapper, which
 * subscribes to the event bridge and may ask the network for an ad; callbacks then set plain flags
 * that the providers' queries and the show routines read. Show checks its playing flag once a
 * frame, so the bridge handed in must deliver on the thread that runs the routines. When a show
 * ends, the provider's completion callback unsubscribes the wrapper and lets go of it, and the
 * next request makes a new one.
 */
#include "ads/mediation/MediationProviders.h"

#include "ads/mediation/MediationEvents.h"
#include "ads/mediation/PersonalizedAdsForm.h"

namespace fizzmere::ads::mediation {
namespace {

using platform::AdNetworkAdInfo;
using platform::AdNetworkError;
using platform::AdNetworkPlacement;

// Before the first callback there is no info, so the id is nullopt, which the providers turn into
// an empty string for their callers.
AdInfo AdInfoOf(const std::optional<AdNetworkAdInfo>& info)
{
    return {info ? std::optional(info->auctionId) : std::nullopt};
}

// Yields the form only when it has not been shown before and is due; otherwise the routine ends
// without waiting. ShouldShowForm is not asked once the form has been shown.
Routine ShowFormAfterAnAd(Ref<IPersonalizedAdsFormController> form)
{
    if (!form->HasShownFormBefore() && form->ShouldShowForm())
        co_yield form->ShowForm();
}

} // namespace

IronsourceInterstitial::IronsourceInterstitial(const Ref<IIronsourceInterstitialEvents>& interstitialEvents,
                                               platform::IAdNetwork& network)
    : interstitialEvents(interstitialEvents), network(network)
{
    SubscribeToInterstitialEvents();
}

bool IronsourceInterstitial::IsReady() const
{
    return network.IsInterstitialReady();
}

void IronsourceInterstitial::Load()
{
    if (IsReady())
        return;
    // Set before the call, because a callback that came during it would clear the flag; set
    // afterwards, the flag would stay true and RequestInterstitial would never load again.
    isLoading = true;
    network.LoadInterstitial();
}

Routine IronsourceInterstitial::Show(std::string placementName, std::function<void(AdInfo)> interstitialStarted,
                                     std::function<void(AdInfo)> interstitialCompleted)
{
    // Must be true before the network is called, since the close or failure callback clears it and
    // the loop below waits for that.
    isInterstitialPlaying = true;
    if (interstitialStarted)
        interstitialStarted(GetAdInfo());
    // An empty name selects the overload without a placement.
    if (placementName.empty())
        network.ShowInterstitial();
    else
        network.ShowInterstitial(placementName);
    while (isInterstitialPlaying)
        co_yield NextFrame;
    // The info is read again here, because the closing or failing callback has stored its own
    // since the start.
    if (interstitialCompleted)
        interstitialCompleted(GetAdInfo());
}

AdInfo IronsourceInterstitial::GetAdInfo() const
{
    return AdInfoOf(ironSourceAdInfo);
}

void IronsourceInterstitial::SubscribeToInterstitialEvents()
{
    // Each handler holds the wrapper, so that one delivered after it was dropped still finds it.
    const Ref<IronsourceInterstitial> self(this);
    IIronsourceInterstitialEvents& events = *interstitialEvents;
    // Braced elements are evaluated left to right, so the tokens stand in this order, which
    // UnsubscribeToInterstitialEvents relies on. Each event counts its own tokens: on fresh events
    // the first wrapper holds {1, 1, 1, 1} and the second {2, 2, 2, 2}, so a token given to the
    // wrong event could remove another subscriber.
    subscriptions = {
        events.AdClosed.Subscribe([self](const AdNetworkAdInfo& info) {
            self->Keep(info);
            self->isInterstitialPlaying = false;
        }),
        events.AdReady.Subscribe([self](const AdNetworkAdInfo& info) {
            self->Keep(info);
            self->isLoading = false;
        }),
        events.AdShowFailed.Subscribe([self](const AdNetworkError&, const AdNetworkAdInfo& info) {
            // A failed show must end the wait as a close does, or Show would yield forever.
            self->Keep(info);
            self->isInterstitialPlaying = false;
        }),
        events.AdLoadFailed.Subscribe([self](const AdNetworkError&) { self->isLoading = false; }),
    };
}

// Breaks the ownership loop: the event lists hold the handlers, and the handlers hold the wrapper.
// A call already queued still reaches the handlers afterwards, but they touch only the wrapper's
// own fields.
void IronsourceInterstitial::UnsubscribeToInterstitialEvents()
{
    // Emptying the list first makes a second call find no tokens and return.
    const std::vector<int> tokens = std::exchange(subscriptions, {});
    // The events are held weakly and may be gone. The count must match the number of subscriptions
    // made above, so adding one means changing both places.
    if (!interstitialEvents || tokens.size() != 4)
        return;
    interstitialEvents->AdClosed.Unsubscribe(tokens[0]);
    interstitialEvents->AdReady.Unsubscribe(tokens[1]);
    interstitialEvents->AdShowFailed.Unsubscribe(tokens[2]);
    interstitialEvents->AdLoadFailed.Unsubscribe(tokens[3]);
}

IronsourceInterstitialProvider::IronsourceInterstitialProvider(
    IronsourceData ironsourceData, Ref<IAdAvailabilityProvider> adAvailabilityProvider,
    Ref<IMusicControlProvider> musicControlProvider, Ref<ISessionHandler> sessionHandler,
    Ref<IPersonalizedAdsFormController> personalizedAdsFormController,
    Ref<IIronsourceInterstitialEvents> interstitialEvents, platform::IAdNetwork& network)
    : ironsourceData(std::move(ironsourceData)),
      adAvailabilityProvider(std::move(adAvailabilityProvider)),
      musicControlProvider(std::move(musicControlProvider)),
      sessionHandler(std::move(sessionHandler)),
      personalizedAdsFormController(std::move(personalizedAdsFormController)),
      interstitialEvents(std::move(interstitialEvents)),
      network(network)
{}

// False without a wrapper, even if the network has an ad ready: after a show, a new request has to
// come first.
bool IronsourceInterstitialProvider::IsInterstitialAvailable() const
{
    return interstitial && interstitial->IsReady();
}

bool IronsourceInterstitialProvider::IsRequestingInterstitial() const
{
    return interstitial && interstitial->IsLoading();
}

void IronsourceInterstitialProvider::RequestInterstitial()
{
    if (!interstitial)
        interstitial = New<IronsourceInterstitial>(interstitialEvents, network);
    // Also after a failed load; Load itself keeps an ad that is ready.
    if (!interstitial->IsLoading())
        interstitial->Load();
}

bool IronsourceInterstitialProvider::AreInterstitialsEnabled() const
{
    return adAvailabilityProvider->AreInterstitialsEnabled();
}

Routine IronsourceInterstitialProvider::ShowInterstitial(Started interstitialStarted, Completed interstitialCompleted)
{
    if (!interstitial)
        co_return;
    musicControlProvider->PauseMusic();
    // Asked for before the ad opens, because the resume to be ignored is the one that follows it.
    sessionHandler->IgnoreNextOnResume();

    // The completion callback clears the member while this wrapper's Show is still running, so a
    // separate reference has to keep the wrapper alive.
    const Ref<IronsourceInterstitial> shown = interstitial;
    const auto impression = [interstitialStarted](AdInfo info) {
        if (interstitialStarted)
            interstitialStarted({info.uniqueIdentifier.value_or("")});
    };
    // Runs inside Show, after the ad has closed or failed. It captures the provider as a plain
    // pointer, so the provider must outlive the show.
    const auto completed = [this, shown, interstitialCompleted](AdInfo info) {
        musicControlProvider->ResumeMusic();
        if (interstitialCompleted)
            interstitialCompleted({false, info.uniqueIdentifier.value_or("")});
        shown->UnsubscribeToInterstitialEvents();
        // Clears the member only if it still holds this wrapper, so that a newer one made by a
        // later request is kept.
        if (interstitial == shown)
            interstitial = nullptr;
    };
    co_yield shown->Show(ironsourceData.interstitialPlacementName, impression, completed);
    // Comes after Show has ended, so the form never competes with the ad and the caller has
    // already had its completion.
    co_yield ShowFormAfterAnAd(personalizedAdsFormController);
}

IronsourceRewardedVideo::IronsourceRewardedVideo(const Ref<IIronsourceRewardedVideoEvents>& rewardedVideoEvents,
                                                 const IronsourceData& ironsourceData, platform::IAdNetwork& network)
    : rewardedVideoEvents(rewardedVideoEvents), loadMode(ironsourceData.rewardedVideoLoadMode), network(network)
{
    // In automatic mode the network fetches unasked, so a missing video counts as loading from the
    // start. The flag is set before subscribing, so that it cannot overwrite what a handler has
    // reported.
    if (!IsVideoAvailable() && IsFetchingAutomatically())
        isLoading = true;
    SubscribeToRewardedVideoEvents();
}

bool IronsourceRewardedVideo::IsVideoAvailable() const
{
    return network.IsRewardedVideoAvailable();
}

bool IronsourceRewardedVideo::IsFetchingAutomatically() const
{
    return loadMode == RewardedVideoLoadMode::Auto;
}

void IronsourceRewardedVideo::Load()
{
    // In automatic mode this does nothing; isLoading is then driven by the constructor and the
    // callbacks.
    if (IsFetchingAutomatically() || IsVideoAvailable())
        return;
    isLoading = true;
    network.LoadRewardedVideo();
}

Routine IronsourceRewardedVideo::Show(std::string placementName, std::function<void(AdInfo)> videoStarted,
                                      std::function<void(AdInfo, bool)> videoCompleted)
{
    isVideoPlaying = true;
    if (!IsVideoAvailable())
        co_return;
    if (videoStarted)
        videoStarted(GetAdInfo());
    network.ShowRewardedVideo(placementName);
    while (isVideoPlaying)
        co_yield NextFrame;
    // The flag starts false and AdOpened sets it, so a show that fails before opening passes
    // false.
    if (videoCompleted)
        videoCompleted(GetAdInfo(), rewardedVideoSeen);
}

AdInfo IronsourceRewardedVideo::GetAdInfo() const
{
    return AdInfoOf(ironSourceAdInfo);
}

void IronsourceRewardedVideo::SubscribeToRewardedVideoEvents()
{
    // Each handler holds the wrapper, so that one delivered after it was dropped still finds it.
    const Ref<IronsourceRewardedVideo> self(this);
    IIronsourceRewardedVideoEvents& events = *rewardedVideoEvents;
    // Shared by AdClosed and AdShowFailed, as both must end the wait in Show.
    const auto close = [self](const AdNetworkAdInfo& info) {
        self->Keep(info);
        self->isVideoPlaying = false;
    };
    // The order of these eight must match the indices in UnsubscribeToRewardedVideoEvents, as each
    // event numbers its tokens separately.
    subscriptions = {
        events.AdAvailable.Subscribe([self](const AdNetworkAdInfo& info) {
            self->Keep(info);
            self->isLoading = false;
        }),
        events.AdUnavailable.Subscribe([self] {
            // Without a video the network is already fetching the next one in automatic mode. In
            // manual mode nothing is under way until Load, so the flag is left alone.
            if (self->IsFetchingAutomatically())
                self->isLoading = true;
        }),
        events.AdReady.Subscribe([self](const AdNetworkAdInfo& info) {
            self->Keep(info);
            self->isLoading = false;
        }),
        events.AdLoadFailed.Subscribe([self](const AdNetworkError&) {
            // In automatic mode a failure leaves the flag as it was; AdAvailable or AdReady clears
            // it.
            if (!self->IsFetchingAutomatically())
                self->isLoading = false;
        }),
        events.AdOpened.Subscribe([self](const AdNetworkAdInfo& info) {
            self->Keep(info);
            self->rewardedVideoSeen = true;
        }),
        events.AdRewarded.Subscribe(
            [self](const AdNetworkPlacement&, const AdNetworkAdInfo& info) { self->Keep(info); }),
        events.AdShowFailed.Subscribe([close](const AdNetworkError&, const AdNetworkAdInfo& info) { close(info); }),
        events.AdClosed.Subscribe(close),
    };
}

void IronsourceRewardedVideo::UnsubscribeToRewardedVideoEvents()
{
    const std::vector<int> tokens = std::exchange(subscriptions, {});
    // Eight is the number of subscriptions made above; an emptied list, from an earlier call,
    // stops here.
    if (!rewardedVideoEvents || tokens.size() != 8)
        return;
    IIronsourceRewardedVideoEvents& events = *rewardedVideoEvents;
    events.AdAvailable.Unsubscribe(tokens[0]);
    events.AdUnavailable.Unsubscribe(tokens[1]);
    events.AdReady.Unsubscribe(tokens[2]);
    events.AdLoadFailed.Unsubscribe(tokens[3]);
    events.AdOpened.Unsubscribe(tokens[4]);
    events.AdRewarded.Unsubscribe(tokens[5]);
    events.AdShowFailed.Unsubscribe(tokens[6]);
    events.AdClosed.Unsubscribe(tokens[7]);
}

IronsourceRewardedVideoProvider::IronsourceRewardedVideoProvider(
    IronsourceData ironsourceData, Ref<IAdAvailabilityProvider> adAvailabilityProvider,
    Ref<IMusicControlProvider> musicControlProvider, Ref<IPersonalizedAdsFormController> personalizedAdsFormController,
    Ref<IIronsourceRewardedVideoEvents> rewardedVideoEvents, platform::IAdNetwork& network)
    : ironsourceData(std::move(ironsourceData)),
      adAvailabilityProvider(std::move(adAvailabilityProvider)),
      musicControlProvider(std::move(musicControlProvider)),
      personalizedAdsFormController(std::move(personalizedAdsFormController)),
      rewardedVideoEvents(std::move(rewardedVideoEvents)),
      network(network)
{
    // The parameter of the same name has been moved from, so this-> is needed to read the member.
    // The request makes the wrapper, which starts listening; its Load then leaves the fetching to
    // the network.
    if (this->ironsourceData.rewardedVideoLoadMode == RewardedVideoLoadMode::Auto)
        RequestVideo();
}

bool IronsourceRewardedVideoProvider::IsVideoAvailableForContext(const AdGroupContext& context) const
{
    // A capped placement refuses its own context only; others that map to a different placement
    // may still show the same video.
    if (network.IsRewardedVideoPlacementCapped(ironsourceData.GetRewardedVideoPlacementFor(context)))
        return false;
    return IsVideoAvailable();
}

bool IronsourceRewardedVideoProvider::IsVideoAvailable() const
{
    return ironsourceRewardedVideo && ironsourceRewardedVideo->IsVideoAvailable();
}

bool IronsourceRewardedVideoProvider::IsPreparingVideoForContext(const AdGroupContext& /*context*/) const
{
    // One wrapper serves all contexts, so the context makes no difference.
    return IsPreparingVideo();
}

bool IronsourceRewardedVideoProvider::IsPreparingVideo() const
{
    return ironsourceRewardedVideo && ironsourceRewardedVideo->IsLoading();
}

void IronsourceRewardedVideoProvider::RequestVideo()
{
    if (!ironsourceRewardedVideo)
        ironsourceRewardedVideo = New<IronsourceRewardedVideo>(rewardedVideoEvents, ironsourceData, network);
    // Also after a failed load or a show that found no video; Load itself keeps a video that is ready.
    if (!ironsourceRewardedVideo->IsLoading())
        ironsourceRewardedVideo->Load();
}

bool IronsourceRewardedVideoProvider::AreVideosEnabled() const
{
    return adAvailabilityProvider->AreRewardedVideosEnabled();
}

Routine IronsourceRewardedVideoProvider::ShowVideo(AdGroupContext context, Started videoStarted,
                                                   Completed videoCompleted)
{
    if (!ironsourceRewardedVideo)
        co_return;
    const std::string placement = ironsourceData.GetRewardedVideoPlacementFor(context);
    musicControlProvider->PauseMusic();

    // Keeps the wrapper alive after the completion callback has cleared the member.
    const Ref<IronsourceRewardedVideo> shown = ironsourceRewardedVideo;
    const auto started = [videoStarted](AdInfo info) {
        if (videoStarted)
            videoStarted({info.uniqueIdentifier.value_or("")});
    };
    const auto completed = [this, shown, videoCompleted](AdInfo info, bool didComplete) {
        if (videoCompleted)
            videoCompleted({didComplete, "", info.uniqueIdentifier.value_or("")});
        // Unsubscribing releases the handlers' references; clearing the member then lets the next
        // RequestVideo start with fresh flags and ad info.
        shown->UnsubscribeToRewardedVideoEvents();
        if (ironsourceRewardedVideo == shown)
            ironsourceRewardedVideo = nullptr;
        musicControlProvider->ResumeMusic();
    };
    co_yield shown->Show(placement, started, completed);
    co_yield ShowFormAfterAnAd(personalizedAdsFormController);
}

} // namespace fizzmere::ads::mediation
