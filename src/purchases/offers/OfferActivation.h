#pragma once

#include "core/object/Event.h"
#include "purchases/offers/AnalyticsReporter.h"
#include "purchases/offers/SpecialOfferSelection.h"

namespace fizzmere::purchases::offers {

/// The only way offers are activated and ended.
class IOfferActivation : public virtual Object
{
public:
    /// Activates the offer unless it is, and then reports it.
    virtual void EnsureOfferIsActivated(const Ref<ISpecialOfferBase>& offer) = 0;
    /// Ends every activated offer with less than a second left.
    virtual void DeactivateExpiredOffers() = 0;
    /// Reports, then ends the offer; nothing for an id that is not activated.
    virtual void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) = 0;
};

class OfferActivation : public IOfferActivation
{
public:
    OfferActivation(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                    Ref<IAnalyticsReporter> analyticsReporter);

    void EnsureOfferIsActivated(const Ref<ISpecialOfferBase>& offer) override;
    void DeactivateExpiredOffers() override;
    void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) override;

private:
    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersHandler> handler;
    Ref<IAnalyticsReporter> analyticsReporter;
};

class ISpecialOfferActivator : public virtual Object
{
public:
    /// Activates the best activatable offer, if there is one.
    virtual void Activate() = 0;
    virtual void ActivateOffer(const Ref<ISpecialOfferBase>& offer) = 0;
};

class SpecialOfferActivator : public ISpecialOfferActivator
{
public:
    SpecialOfferActivator(Ref<IOfferActivation> offerActivation, Ref<ISpecialOfferSelector> selector);

    void Activate() override;
    /// Nothing for none.
    void ActivateOffer(const Ref<ISpecialOfferBase>& offer) override;

private:
    Ref<IOfferActivation> offerActivation;
    Ref<ISpecialOfferSelector> selector;
};

class ISpecialOfferDeactivator : public virtual Object
{
public:
    virtual void DeactivateExpiredOffers() = 0;
};

class SpecialOfferDeactivator : public ISpecialOfferDeactivator
{
public:
    explicit SpecialOfferDeactivator(Ref<IOfferActivation> offerActivation)
        : offerActivation(std::move(offerActivation))
    {}

    void DeactivateExpiredOffers() override;

private:
    Ref<IOfferActivation> offerActivation;
};

/// The game's moments at which offers are brought up to date.
class ISpecialOfferActivationContext : public virtual Object
{
public:
    Event<> UpdateOffers;
};

/// On each update: ends the expired offers, then activates the next one. An activation raises the feature manager's
/// event, which the game's context turns into a further update, so one update activates every activatable offer.
class SpecialOfferActivationContextListener : public Object
{
public:
    SpecialOfferActivationContextListener(Ref<ISpecialOfferActivator> activator,
                                          Ref<ISpecialOfferDeactivator> deactivator,
                                          Ref<ISpecialOfferActivationContext> context);

private:
    void UpdateOffers();

    Ref<ISpecialOfferActivator> activator;
    Ref<ISpecialOfferDeactivator> deactivator;
    Ref<ISpecialOfferActivationContext> context;
};

} // namespace fizzmere::purchases::offers
