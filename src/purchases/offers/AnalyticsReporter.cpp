/*
 * Reports the life of a special offer to analytics: its activation and deactivation, the start of
 * its flow, and the steps of buying from it. The event structs form a small hierarchy, and the
 * Basic and Purchase templates fill the fields that a group shares before a log method adds its
 * own and sends the event. Each event takes the current global cool-down from the shared coolDown
 * object. RegisterEvents describes the same structs to the type registry, so a field added to a
 * struct needs an entry there too.
 */
#include "purchases/offers/AnalyticsReporter.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "purchases/offers/SpecialOfferSelection.h"

namespace fizzmere::purchases::offers {

using analytics::EventAttribute;
using analytics::RequiredParam;

namespace {

// The fields common to all the events. It is not logged itself and so has no event name in
// RegisterEvents.
struct SpecialOfferBasicEvent
{
    RequiredParam<std::string> featureInstanceId, specialOfferType, analyticsId;
    RequiredParam<DateTime> globalCooldownTimestamp;
    RequiredParam<std::string> location;
};

// Adds no field, but needs a type of its own, because the event name is attached to the type.
struct SpecialOfferActivatedEvent : SpecialOfferBasicEvent
{};

struct SpecialOfferDeactivatedEvent : SpecialOfferBasicEvent
{
    RequiredParam<std::string> deactivationReason;
};

struct SpecialOfferFlowStartedEvent : SpecialOfferBasicEvent
{
    RequiredParam<std::string> flowStartedReason;
};

// What the three buying events share: which offer was chosen and how it is paid for. Both
// iapIdentifier and coinPrice are set from the caller's arguments, whatever the purchaseType.
struct SpecialOfferPurchaseBasicEvent : SpecialOfferBasicEvent
{
    RequiredParam<int> offerIndex;
    RequiredParam<std::string> purchaseType, iapIdentifier;
    RequiredParam<int> coinPrice;
    RequiredParam<std::string> rewards;
};

struct SpecialOfferBuyStartedEvent : SpecialOfferPurchaseBasicEvent
{};

struct SpecialOfferBuyPurchasedEvent : SpecialOfferPurchaseBasicEvent
{
    // Present only here: the started and aborted events say nothing of deferral.
    RequiredParam<bool> deferredPurchase;
};

struct SpecialOfferBuyAbortedEvent : SpecialOfferPurchaseBasicEvent
{};

} // namespace

// The names are separate literals, so renaming an enumerator does not alter the reports unless its
// text is changed too.
std::string ToString(DeactivationReason reason)
{
    switch (reason)
    {
    case DeactivationReason::Expiration: return "Expiration";
    case DeactivationReason::RewardGiven: return "RewardGiven";
    case DeactivationReason::Debug: return "Debug";
    }
    // A value without a case ends up here and is sent as its number, so 7 becomes "7"; nothing is
    // thrown.
    return std::to_string(int(reason));
}

std::string ToString(FlowStartedReason reason)
{
    switch (reason)
    {
    case FlowStartedReason::Automatic: return "Automatic";
    case FlowStartedReason::UserClick: return "UserClick";
    }
    return std::to_string(int(reason));
}

AnalyticsReporter::AnalyticsReporter(Ref<analytics::IAnalytics> analytics, Ref<liveops::IFeatureManager> featureManager,
                                     Ref<ISpecialOffersGlobalCoolDown> coolDown)
    : analytics(std::move(analytics)), featureManager(std::move(featureManager)), coolDown(std::move(coolDown))
{}

namespace {

// E must derive from SpecialOfferBasicEvent. Building the final type here, rather than a base,
// lets the caller add further fields to the same object.
template <class E>
E Basic(const std::string& featureInstanceId, const std::string& type, const std::string& analyticsId,
        const std::string& location, int coolDownTimestamp)
{
    E event;
    event.featureInstanceId = featureInstanceId;
    event.specialOfferType = type;
    event.analyticsId = analyticsId;
    // The cool-down arrives as seconds since the start of 1970: 86400 becomes 2 January 1970,
    // 00:00.
    event.globalCooldownTimestamp = DateTime::UnixEpoch().AddSeconds(coolDownTimestamp);
    event.location = location;
    return event;
}

// For when the offer object is at hand: reads the ids, type and location from it and passes them
// to the overload above, so the offer must not be null.
template <class E>
E Basic(const Ref<ISpecialOfferBase>& offer, int coolDownTimestamp)
{
    return Basic<E>(offer->FeatureInstanceId(), offer->GetSpecialOfferType(), offer->GetAnalyticsId(),
                    offer->GetLocation(), coolDownTimestamp);
}

// E must derive from SpecialOfferPurchaseBasicEvent, as the five fields set here are declared
// there. Within this namespace the name hides the purchases::Purchase class.
template <class E>
E Purchase(const Ref<ISpecialOfferBase>& offer, int coolDownTimestamp, int offerIndex, const std::string& purchaseType,
           const std::string& iapIdentifier, int coinPrice, const std::string& rewards)
{
    E event = Basic<E>(offer, coolDownTimestamp);
    event.offerIndex = offerIndex;
    event.purchaseType = purchaseType;
    event.iapIdentifier = iapIdentifier;
    event.coinPrice = coinPrice;
    event.rewards = rewards;
    return event;
}

} // namespace

void AnalyticsReporter::LogSpecialOfferFlowStarted(const Ref<ISpecialOfferBase>& offer, FlowStartedReason reason)
{
    // The cool-down is read at the moment of logging, so a caller that changes it first has the
    // new value reported.
    auto event = Basic<SpecialOfferFlowStartedEvent>(offer, coolDown->GetCoolDownTimeStamp());
    event.flowStartedReason = offers::ToString(reason);
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferActivated(const Ref<ISpecialOfferBase>& offer)
{
    analytics->LogEvent(Basic<SpecialOfferActivatedEvent>(offer, coolDown->GetCoolDownTimeStamp()));
}

void AnalyticsReporter::LogSpecialOfferDeactivated(const std::string& featureInstanceId,
                                                   const std::string& specialOfferType, const std::string& analyticsId,
                                                   DeactivationReason reason)
{
    // The offer itself is not passed, so its ids and type come as separate strings and there is no
    // location to copy.
    auto event = Basic<SpecialOfferDeactivatedEvent>(featureInstanceId, specialOfferType, analyticsId, "",
                                                     coolDown->GetCoolDownTimeStamp());
    event.deactivationReason = offers::ToString(reason);
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferBuyStarted(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                                  const std::string& purchaseType, const std::string& iapIdentifier,
                                                  int coinPrice, const std::string& rewards)
{
    // Built and sent in one step, since this event adds no field to the shared ones.
    analytics->LogEvent(Purchase<SpecialOfferBuyStartedEvent>(offer, coolDown->GetCoolDownTimeStamp(), offerIndex,
                                                              purchaseType, iapIdentifier, coinPrice, rewards));
}

void AnalyticsReporter::LogSpecialOfferBuyPurchased(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                                    const std::string& purchaseType, const std::string& iapIdentifier,
                                                    int coinPrice, const std::string& rewards, bool deferredPurchase)
{
    // Kept in a variable, unlike the started and aborted events, because deferredPurchase is still
    // to be set.
    auto event = Purchase<SpecialOfferBuyPurchasedEvent>(offer, coolDown->GetCoolDownTimeStamp(), offerIndex,
                                                         purchaseType, iapIdentifier, coinPrice, rewards);
    event.deferredPurchase = deferredPurchase;
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferBuyAborted(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                                  const std::string& purchaseType, const std::string& iapIdentifier,
                                                  int coinPrice, const std::string& rewards)
{
    analytics->LogEvent(Purchase<SpecialOfferBuyAbortedEvent>(offer, coolDown->GetCoolDownTimeStamp(), offerIndex,
                                                              purchaseType, iapIdentifier, coinPrice, rewards));
}

void AnalyticsReporter::RegisterEvents(TypeModule& module)
{
    // Shared by every name registered below. These names are plain text, independent of the C++
    // namespaces.
    const std::string prefix = "VelmoraModules.SpecialOffersCommon.Analytics.";
    module.Add<SpecialOfferBasicEvent>(prefix + "SpecialOfferBasicEvent")
        .Field("FeatureInstanceId", &SpecialOfferBasicEvent::featureInstanceId)
        .Field("SpecialOfferType", &SpecialOfferBasicEvent::specialOfferType)
        .Field("AnalyticsId", &SpecialOfferBasicEvent::analyticsId)
        .Field("GlobalCooldownTimestamp", &SpecialOfferBasicEvent::globalCooldownTimestamp)
        .Field("Location", &SpecialOfferBasicEvent::location);
    // Base links the type to the fields registered above, so they are not listed again.
    module.Add<SpecialOfferActivatedEvent>(prefix + "SpecialOfferActivatedEvent")
        .Base<SpecialOfferBasicEvent>()
        .Attributes(EventAttribute{"specialOfferActivated"});
    module.Add<SpecialOfferDeactivatedEvent>(prefix + "SpecialOfferDeactivatedEvent")
        .Base<SpecialOfferBasicEvent>()
        .Attributes(EventAttribute{"specialOfferDeactivated"})
        .Field("DeactivationReason", &SpecialOfferDeactivatedEvent::deactivationReason);
    module.Add<SpecialOfferFlowStartedEvent>(prefix + "SpecialOfferFlowStartedEvent")
        .Base<SpecialOfferBasicEvent>()
        .Attributes(EventAttribute{"specialOfferFlowStarted"})
        .Field("FlowStartedReason", &SpecialOfferFlowStartedEvent::flowStartedReason);
    // A base only, like SpecialOfferBasicEvent: it has no EventAttribute, and its three derived
    // events each bring their own.
    module.Add<SpecialOfferPurchaseBasicEvent>(prefix + "SpecialOfferPurchaseBasicEvent")
        .Base<SpecialOfferBasicEvent>()
        .Field("OfferIndex", &SpecialOfferPurchaseBasicEvent::offerIndex)
        .Field("PurchaseType", &SpecialOfferPurchaseBasicEvent::purchaseType)
        .Field("IAPIdentifier", &SpecialOfferPurchaseBasicEvent::iapIdentifier)
        .Field("CoinPrice", &SpecialOfferPurchaseBasicEvent::coinPrice)
        .Field("Rewards", &SpecialOfferPurchaseBasicEvent::rewards);
    module.Add<SpecialOfferBuyStartedEvent>(prefix + "SpecialOfferBuyStartedEvent")
        .Base<SpecialOfferPurchaseBasicEvent>()
        .Attributes(EventAttribute{"specialOfferBuyStarted"});
    module.Add<SpecialOfferBuyPurchasedEvent>(prefix + "SpecialOfferBuyPurchasedEvent")
        .Base<SpecialOfferPurchaseBasicEvent>()
        .Attributes(EventAttribute{"specialOfferBuyPurchased"})
        .Field("DeferredPurchase", &SpecialOfferBuyPurchasedEvent::deferredPurchase);
    module.Add<SpecialOfferBuyAbortedEvent>(prefix + "SpecialOfferBuyAbortedEvent")
        .Base<SpecialOfferPurchaseBasicEvent>()
        .Attributes(EventAttribute{"specialOfferBuyAborted"});
}

} // namespace fizzmere::purchases::offers
