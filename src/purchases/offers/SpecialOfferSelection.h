#pragma once

#include "purchases/offers/SpecialOffer.h"
#include "runtime/configuration/ConfigGetter.h"

#include <vector>

// The special offers that are running or available now, and what becomes of an invalid one.

namespace fizzmere::game {
class IMainLevels;
}

namespace fizzmere::purchases::offers {

using SpecialOffers = std::vector<Ref<ISpecialOfferBase>>;

class IInvalidOfferHandler : public virtual Object
{
public:
    virtual void Handle(const Ref<ISpecialOfferBase>& offer) = 0;
};

/// Writes each invalid offer to the error log.
class DefaultInvalidOfferHandler : public IInvalidOfferHandler
{
public:
    void Handle(const Ref<ISpecialOfferBase>& offer) override;
};

/// The offers of the moment: the activated ones, then the available ones not yet activated, in the feature manager's
/// order. Each call makes new handles.
class IAvailableSpecialOffers : public virtual Object
{
public:
    /// Hands every invalid offer to the invalid-offer handler, on every call.
    virtual SpecialOffers GetValidOffers() = 0;
    virtual SpecialOffers GetAllOffers() = 0;
};

class AvailableSpecialOffers : public IAvailableSpecialOffers
{
public:
    AvailableSpecialOffers(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                           Ref<ISpecialOfferFactory> factory, Ref<IInvalidOfferHandler> invalidOfferHandler);

    SpecialOffers GetValidOffers() override;
    SpecialOffers GetAllOffers() override;

private:
    std::vector<std::string> GetOfferIds() const;

    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersHandler> handler;
    Ref<ISpecialOfferFactory> factory;
    Ref<IInvalidOfferHandler> invalidOfferHandler;
};

class ISpecialOffersSorter : public virtual Object
{
public:
    /// A new list, highest priority first.
    virtual SpecialOffers Sort(const SpecialOffers& offers) = 0;
};

/// Offers of equal priority keep their order.
class SpecialOffersSorter : public ISpecialOffersSorter
{
public:
    SpecialOffers Sort(const SpecialOffers& offers) override;
};

/// After any offer was shown, automatic showings wait the configured number of seconds.
class ISpecialOffersGlobalCoolDown : public virtual Object
{
public:
    /// Inclusive: still cooling down at exactly the stored time plus the cool-down.
    virtual bool IsCoolingDown() const = 0;
    /// Starts the cool-down at the server time.
    virtual void Reset() = 0;
    virtual int GetCoolDownTimeStamp() const = 0;
};

class SpecialOffersGlobalCoolDown : public ISpecialOffersGlobalCoolDown
{
public:
    SpecialOffersGlobalCoolDown(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                                Ref<runtime::IConfigGetter<SpecialOffersConfig>> config);

    bool IsCoolingDown() const override;
    void Reset() override;
    int GetCoolDownTimeStamp() const override;

private:
    Ref<SpecialOfferCustomData> CustomData() const;

    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersHandler> handler;
    Ref<runtime::IConfigGetter<SpecialOffersConfig>> config;
};

class IPersonalisedOffersActivation : public virtual Object
{
public:
    virtual bool CanActivate(const Ref<ISpecialOfferBase>& offer, const SpecialOffers& allOffers) = 0;
};

/// A personalised offer waits while another personalised offer is activated, valid or not.
class PersonalisedOffersActivation : public IPersonalisedOffersActivation
{
public:
    bool CanActivate(const Ref<ISpecialOfferBase>& offer, const SpecialOffers& allOffers) override;
};

class ISpecialOfferSelector : public virtual Object
{
public:
    /// None when no valid offer fits the request.
    virtual Ref<ISpecialOfferBase> GetOffer(const SpecialOfferDTO& request) = 0;
};

/// Tries, as the request allows: an offer with a purchase waiting, the best offer to activate, then the least
/// recently shown activated offer unless the cool-down withholds it.
class SpecialOfferSelector : public ISpecialOfferSelector
{
public:
    SpecialOfferSelector(Ref<IAvailableSpecialOffers> availableOffers, Ref<ISpecialOffersGlobalCoolDown> coolDown,
                         Ref<ISpecialOffersSorter> sorter, Ref<game::IMainLevels> mainLevels,
                         Ref<runtime::IConfigGetter<SpecialOffersConfig>> config,
                         Ref<IPersonalisedOffersActivation> personalisedOffers);

    Ref<ISpecialOfferBase> GetOffer(const SpecialOfferDTO& request) override;

private:
    Ref<ISpecialOfferBase> GetActivatableOffer(const SpecialOffers& offers, const SpecialOfferDTO& request);
    Ref<ISpecialOfferBase> GetActivatedOffer(const SpecialOffers& offers, const SpecialOfferDTO& request) const;
    bool PassesLevelRule(const Ref<ISpecialOfferBase>& offer) const;

    Ref<IAvailableSpecialOffers> availableOffers;
    Ref<ISpecialOffersGlobalCoolDown> coolDown;
    Ref<ISpecialOffersSorter> sorter;
    Ref<game::IMainLevels> mainLevels;
    Ref<runtime::IConfigGetter<SpecialOffersConfig>> config;
    Ref<IPersonalisedOffersActivation> personalisedOffers;
};

} // namespace fizzmere::purchases::offers
