#pragma once

#include "ads/placements/Placement.h"
#include "core/object/Event.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "purchases/offers/AnalyticsReporter.h"
#include "purchases/offers/SpecialOfferSelection.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::purchases {
class IShop;
class Purchase;
} // namespace fizzmere::purchases

namespace fizzmere::purchases::offers {

class IOfferActivation;
class IRewardLayoutCreator;
class ISpecialOfferView;
class ISpecialOfferViewFactory;

/// Shows the player what a bought offer gave.
class IRewardAnimator : public virtual Object
{
public:
    virtual Routine AnimateClaimingRewards(std::vector<player_state::ItemAmount> rewards) = 0;
};

/// One showing of one offer's view, and its purchase.
class ISpecialOfferViewController : public virtual Object
{
public:
    /// The holder receives whether the offer was bought. Ends once the view closes, by whatever path.
    virtual Routine ShowView(Ref<ads::PlacementViewMediator> presentation, Ref<EnumeratorResult<bool>> bought) = 0;
};

class SpecialOfferViewController : public ISpecialOfferViewController
{
public:
    SpecialOfferViewController(Ref<ISpecialOfferViewFactory> viewFactory, Ref<IAnalyticsReporter> reporter,
                               Ref<ISpecialOffer> offer, Ref<IRewardLayoutCreator> layouts, Ref<IShop> shop);

    Routine ShowView(Ref<ads::PlacementViewMediator> presentation, Ref<EnumeratorResult<bool>> bought) override;

    /// Builds the purchase by the offer's type: the store for IAP, coins for Coins, no coins for Free.
    static Ref<Purchase> CreatePurchase(const ISpecialOffer& offer);

private:
    Weak<ISpecialOfferView> CreateView();
    void OnPurchaseClicked();
    void OnCloseClicked() { closeView = true; }
    Routine Purchase(Ref<purchases::Purchase> purchase);
    void HandleCompletedPurchase(bool deferred);

    Ref<ISpecialOfferViewFactory> viewFactory;
    Ref<IAnalyticsReporter> reporter;
    Ref<ISpecialOffer> offer;
    Ref<IRewardLayoutCreator> layouts;
    Ref<IShop> shop;
    Ref<Fiber> purchaseFiber;
    bool closeView = false;
    bool purchased = false;
};

/// One showing of an offer, from its time stamps to the reward animation.
class ISpecialOfferFlow : public virtual Object
{
public:
    virtual Routine Run(Ref<ads::PlacementViewMediator> presentation, Ref<ISpecialOfferBase> offer,
                        FlowStartedReason reason) = 0;
};

class ISpecialOfferControllerFactory : public virtual Object
{
public:
    virtual Ref<ISpecialOfferFlow> CreateFlow() = 0;
    virtual Ref<ISpecialOfferViewController> CreateViewController(const Ref<ISpecialOfferBase>& offer) = 0;
};

/// Shows nothing, at once, unless the offer has a purchase waiting or is valid and activated: an offer that is not
/// running must never be sold.
class SpecialOfferFlow : public ISpecialOfferFlow
{
public:
    SpecialOfferFlow(Ref<ISpecialOfferControllerFactory> controllers, Ref<IAnalyticsReporter> reporter,
                     Ref<ISpecialOffersGlobalCoolDown> coolDown, Ref<IRewardAnimator> rewardAnimator,
                     Ref<IOfferActivation> offerActivation);

    Routine Run(Ref<ads::PlacementViewMediator> presentation, Ref<ISpecialOfferBase> offer,
                FlowStartedReason reason) override;

private:
    Ref<ISpecialOfferControllerFactory> controllers;
    Ref<IAnalyticsReporter> reporter;
    Ref<ISpecialOffersGlobalCoolDown> coolDown;
    Ref<IRewardAnimator> rewardAnimator;
    Ref<IOfferActivation> offerActivation;
};

class SpecialOfferControllerFactory : public ISpecialOfferControllerFactory
{
public:
    SpecialOfferControllerFactory(Ref<ISpecialOfferViewFactory> viewFactory, Ref<ISpecialOffersGlobalCoolDown> coolDown,
                                  Ref<IAnalyticsReporter> reporter, Ref<IRewardLayoutCreator> layouts, Ref<IShop> shop,
                                  Ref<IRewardAnimator> rewardAnimator, Ref<IOfferActivation> offerActivation);

    Ref<ISpecialOfferFlow> CreateFlow() override;
    Ref<ISpecialOfferViewController> CreateViewController(const Ref<ISpecialOfferBase>& offer) override;

private:
    Ref<ISpecialOfferViewFactory> viewFactory;
    Ref<ISpecialOffersGlobalCoolDown> coolDown;
    Ref<IAnalyticsReporter> reporter;
    Ref<IRewardLayoutCreator> layouts;
    Ref<IShop> shop;
    Ref<IRewardAnimator> rewardAnimator;
    Ref<IOfferActivation> offerActivation;
};

/// Picks the offer that automatic showings may show, and shows it.
class ISpecialOfferPopupController : public virtual Object
{
public:
    Event<> PopupFlowStarted;

    virtual Routine Run(Ref<ads::PlacementViewMediator> presentation, SpecialOfferDTO request) = 0;
};

/// Only an offer with a purchase waiting or an activated one: automatic showings never activate an offer.
class SpecialOfferPopupController : public ISpecialOfferPopupController
{
public:
    SpecialOfferPopupController(Ref<ISpecialOfferSelector> selector, Ref<ISpecialOfferControllerFactory> controllers)
        : selector(std::move(selector)), controllers(std::move(controllers))
    {}

    Routine Run(Ref<ads::PlacementViewMediator> presentation, SpecialOfferDTO request) override;

private:
    Ref<ISpecialOfferSelector> selector;
    Ref<ISpecialOfferControllerFactory> controllers;
};

/// "AvailableSpecialOffers": the popup controller's pick, in the placements that list it.
class SpecialOffersPlacementRunnable : public ads::IPlacementRunnableNoBreak
{
public:
    static constexpr std::string_view Id = "AvailableSpecialOffers";

    explicit SpecialOffersPlacementRunnable(Ref<ISpecialOfferPopupController> popupController)
        : popupController(std::move(popupController))
    {}

    std::string ID() const override { return std::string(Id); }
    Routine Run(Ref<ads::PlacementViewMediator> mediator) override;

private:
    Ref<ISpecialOfferPopupController> popupController;
};

} // namespace fizzmere::purchases::offers
