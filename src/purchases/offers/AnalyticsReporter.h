/*
 * Defines how the offer code tells analytics what happens to an offer, from activation through
 * showings and purchase attempts to its end. OfferActivation drives the first and last of these:
 * it reports an activation after it has happened and a deactivation just before the feature is
 * ended. Most calls take the offer object, while a deactivation takes plain strings, so it can be
 * reported by id without an offer at hand. The three purchase calls share one set of leading
 * arguments, so a start can be compared with its outcome.
 */
#pragma once

#include "core/object/Ref.h"

#include <string>

// Reports the life of every special offer to analytics.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::purchases::offers {

class ISpecialOfferBase;
class ISpecialOffersGlobalCoolDown;

// Why an offer ended. The expiry sweep in OfferActivation passes Expiration; other values reach
// the report through the reason given to DeactivateOffer.
enum class DeactivationReason
{
    Expiration = 0,
    RewardGiven = 1,
    Debug = 2,
};

/// Why an offer's view was opened.
enum class FlowStartedReason
{
    Automatic = 0,
    UserClick = 1,
};

/// The member's name.
std::string ToString(DeactivationReason reason);
std::string ToString(FlowStartedReason reason);

/// Reports the life of every offer: activation, deactivation, each showing and each purchase attempt.
class IAnalyticsReporter : public virtual Object
{
public:
    virtual void LogSpecialOfferFlowStarted(const Ref<ISpecialOfferBase>& offer, FlowStartedReason reason) = 0;
    // OfferActivation calls this straight after Activate() and skips offers that were already
    // active, so repeated updates do not report the same activation again.
    virtual void LogSpecialOfferActivated(const Ref<ISpecialOfferBase>& offer) = 0;
    /// Carries no analytics id and no location.
    virtual void LogSpecialOfferDeactivated(const std::string& featureInstanceId, const std::string& specialOfferType,
                                            const std::string& analyticsId, DeactivationReason reason) = 0;
    /// The purchase type is "IAP", "Coins" or "Free"; the rewards are the offer's reward list text.
    virtual void LogSpecialOfferBuyStarted(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                           const std::string& purchaseType, const std::string& iapIdentifier,
                                           int coinPrice, const std::string& rewards) = 0;
    // Takes the arguments of the started report plus deferredPurchase, which the other two
    // purchase reports do not have.
    virtual void LogSpecialOfferBuyPurchased(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                             const std::string& purchaseType, const std::string& iapIdentifier,
                                             int coinPrice, const std::string& rewards, bool deferredPurchase) = 0;
    // Ends an attempt without a purchase; pass the same index, type and prices as at the start, or
    // the two reports will not match.
    virtual void LogSpecialOfferBuyAborted(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                           const std::string& purchaseType, const std::string& iapIdentifier,
                                           int coinPrice, const std::string& rewards) = 0;
};

// Works from three collaborators handed in at construction; callers should depend on
// IAnalyticsReporter, as OfferActivation does.
class AnalyticsReporter : public IAnalyticsReporter
{
public:
    AnalyticsReporter(Ref<analytics::IAnalytics> analytics, Ref<liveops::IFeatureManager> featureManager,
                      Ref<ISpecialOffersGlobalCoolDown> coolDown);

    // Static, so a module can be set up before any reporter exists.
    static void RegisterEvents(TypeModule& module);

    void LogSpecialOfferFlowStarted(const Ref<ISpecialOfferBase>& offer, FlowStartedReason reason) override;
    void LogSpecialOfferActivated(const Ref<ISpecialOfferBase>& offer) override;
    void LogSpecialOfferDeactivated(const std::string& featureInstanceId, const std::string& specialOfferType,
                                    const std::string& analyticsId, DeactivationReason reason) override;
    void LogSpecialOfferBuyStarted(const Ref<ISpecialOfferBase>& offer, int offerIndex, const std::string& purchaseType,
                                   const std::string& iapIdentifier, int coinPrice,
                                   const std::string& rewards) override;
    void LogSpecialOfferBuyPurchased(const Ref<ISpecialOfferBase>& offer, int offerIndex,
                                     const std::string& purchaseType, const std::string& iapIdentifier, int coinPrice,
                                     const std::string& rewards, bool deferredPurchase) override;
    void LogSpecialOfferBuyAborted(const Ref<ISpecialOfferBase>& offer, int offerIndex, const std::string& purchaseType,
                                   const std::string& iapIdentifier, int coinPrice,
                                   const std::string& rewards) override;

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersGlobalCoolDown> coolDown;
};

} // namespace fizzmere::purchases::offers
