/*
 * Builds the analytics events for interstitial and rewarded-video ads and ties the events of one
 * ad together with a transaction id. The event structs carry the data, RegisterAdAnalyticsTypes
 * gives them their event and field names, and the two analytics classes fill them and hand them to
 * LogEvent. Ids live in a provider keyed by context: a starting event creates one, later events
 * look it up, and the completion clears it. The calls must therefore come in that order for the
 * events to share an id.
 */
#include "ads/rules/AdAnalytics.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "core/crypto/Guid.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::ads {

using analytics::EventAttribute;
using analytics::OptionalParam;
using analytics::RequiredParam;

namespace {

// The events below fill these members by position, as provider, transaction id and unique
// identifier. All three take strings, so reordering them would still compile but send values under
// the wrong names.
struct InterstitialBasicEvent
{
    RequiredParam<std::string> adProvider, transactionId;
    OptionalParam<std::string> uniqueIdentifier;
};

// Adds no data; it is a type of its own so that it can be registered under its own event name.
struct InterstitialImpressionEvent : InterstitialBasicEvent
{};

struct InterstitialCompletedEvent : InterstitialBasicEvent
{
    RequiredParam<bool> didForceClose;
};

struct RewardedVideoBasicEvent
{
    // The constructor below suppresses the implicit default one, so it is asked for here.
    RewardedVideoBasicEvent() = default;
    // Takes the location from the ad group context's value, the same string that
    // RewardedVideoAnalytics uses as the key for transaction ids.
    RewardedVideoBasicEvent(const RewardedVideoParameters& parameters, const std::string& adProvider,
                            std::string transactionId, const std::string& uniqueIdentifier)
        : location(parameters.adGroupContext.value),
          rewards(parameters.rewards),
          adProvider(adProvider),
          transactionId(std::move(transactionId)),
          uniqueIdentifier(uniqueIdentifier),
          adsContext(parameters.context)
    {}

    RequiredParam<std::string> location, rewards, adProvider, transactionId;
    OptionalParam<std::string> uniqueIdentifier, adsContext;
};

struct RewardedVideoImpressionEvent : RewardedVideoBasicEvent
{};

struct RewardedVideoCompletedEvent : RewardedVideoBasicEvent
{
    // Holds the reason passed to LogVideoCompleted as text, unlike the bool of the interstitial
    // event.
    RequiredParam<std::string> forceClose;
};

// Stands apart from RewardedVideoBasicEvent because LogVideoPlacementDisplayed receives no ad
// provider, which that base requires.
struct RewardedVideoPlacementDisplayedEvent
{
    RequiredParam<std::string> location, rewards, transactionId;
};

} // namespace

std::string TransactionIdProvider::CreateAndGetTransactionId(const std::string& context)
{
    // An id the context already has is overwritten, so a second start without a completion in
    // between drops the first id.
    return ids[context] = Guid::NewGuid().ToString();
}

std::string TransactionIdProvider::GetTransactionId(const std::string& context) const
{
    // Uses find because operator[] would insert an empty entry, and could not be called in a const
    // method.
    const auto id = ids.find(context);
    return id == ids.end() ? std::string() : id->second;
}

void InterstitialAnalytics::LogInterstitialImpression(const std::string& adProvider,
                                                      const std::string& uniqueIdentifier)
{
    // Each impression starts a new transaction, even when the previous one was never completed.
    const std::string id = transactionIds->CreateAndGetTransactionId(std::string(Context));
    analytics->LogEvent(InterstitialImpressionEvent{{adProvider, id, uniqueIdentifier}});
}

// Without an earlier impression the event is still logged, with an empty transaction id.
void InterstitialAnalytics::LogInterstitialCompleted(const std::string& adProvider, const std::string& uniqueIdentifier,
                                                     bool didForceClose)
{
    const std::string context(Context);
    analytics->LogEvent(InterstitialCompletedEvent{
        {adProvider, transactionIds->GetTransactionId(context), uniqueIdentifier}, didForceClose});
    // Must follow the lookup above; cleared earlier, the event would go out without its id.
    transactionIds->Clear(context);
}

void RewardedVideoAnalytics::LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters)
{
    const std::string& placement = parameters.adGroupContext.value;
    analytics->LogEvent(RewardedVideoPlacementDisplayedEvent{placement, parameters.rewards,
                                                             transactionIds->CreateAndGetTransactionId(placement)});
}

// Creates no id, unlike the interstitial impression: it reuses the one from
// LogVideoPlacementDisplayed, so repeated impressions of one display share it. If the placement
// was not displayed first, the id is empty.
void RewardedVideoAnalytics::LogVideoImpression(const RewardedVideoParameters& parameters,
                                                const std::string& adProvider, const std::string& uniqueIdentifier)
{
    const std::string id = transactionIds->GetTransactionId(parameters.adGroupContext.value);
    analytics->LogEvent(RewardedVideoImpressionEvent{{parameters, adProvider, id, uniqueIdentifier}});
}

void RewardedVideoAnalytics::LogVideoCompleted(const RewardedVideoParameters& parameters, const std::string& adProvider,
                                               const std::string& uniqueIdentifier, const std::string& forceCloseReason)
{
    const std::string& placement = parameters.adGroupContext.value;
    const std::string id = transactionIds->GetTransactionId(placement);
    analytics->LogEvent(RewardedVideoCompletedEvent{{parameters, adProvider, id, uniqueIdentifier}, forceCloseReason});
    // Only this placement's id is dropped, so transactions of other placements stay open. The
    // placement has to be logged as displayed again before its next video has an id.
    transactionIds->Clear(placement);
}

void RegisterAdAnalyticsTypes(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.Ads.Analytics.";
    // The two basic events hold the shared fields and have no event name; the derived types take
    // the fields over through Base.
    module.Add<InterstitialBasicEvent>(prefix + "InterstitialBasicEvent")
        .Field("AdProvider", &InterstitialBasicEvent::adProvider)
        .Field("TransactionId", &InterstitialBasicEvent::transactionId)
        .Field("UniqueIdentifier", &InterstitialBasicEvent::uniqueIdentifier);
    module.Add<InterstitialImpressionEvent>(prefix + "InterstitialImpressionEvent")
        .Base<InterstitialBasicEvent>()
        .Attributes(EventAttribute{"interstitialImpression"});
    module.Add<InterstitialCompletedEvent>(prefix + "InterstitialCompletedEvent")
        .Base<InterstitialBasicEvent>()
        .Attributes(EventAttribute{"interstitialCompleted"})
        .Field("DidForceClose", &InterstitialCompletedEvent::didForceClose);
    module.Add<RewardedVideoBasicEvent>(prefix + "RewardedVideoBasicEvent")
        .Field("Location", &RewardedVideoBasicEvent::location)
        .Field("Rewards", &RewardedVideoBasicEvent::rewards)
        .Field("AdProvider", &RewardedVideoBasicEvent::adProvider)
        .Field("TransactionId", &RewardedVideoBasicEvent::transactionId)
        .Field("UniqueIdentifier", &RewardedVideoBasicEvent::uniqueIdentifier)
        .Field("AdsContext", &RewardedVideoBasicEvent::adsContext);
    module.Add<RewardedVideoImpressionEvent>(prefix + "RewardedVideoImpressionEvent")
        .Base<RewardedVideoBasicEvent>()
        .Attributes(EventAttribute{"rewardedVideoImpression"});
    module.Add<RewardedVideoCompletedEvent>(prefix + "RewardedVideoCompletedEvent")
        .Base<RewardedVideoBasicEvent>()
        .Attributes(EventAttribute{"rewardedVideoCompleted"})
        .Field("ForceClose", &RewardedVideoCompletedEvent::forceClose);
    // This event name starts with a capital, unlike the other three.
    module.Add<RewardedVideoPlacementDisplayedEvent>(prefix + "RewardedVideoPlacementDisplayedEvent")
        .Attributes(EventAttribute{"RewardedVideoPlacementDisplayed"})
        .Field("Location", &RewardedVideoPlacementDisplayedEvent::location)
        .Field("Rewards", &RewardedVideoPlacementDisplayedEvent::rewards)
        .Field("TransactionId", &RewardedVideoPlacementDisplayedEvent::transactionId);
}

} // namespace fizzmere::ads
