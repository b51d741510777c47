/*
 * Takes an offer through its view and purchase to the reward animation. The placement runnable
 * calls the popup controller, which asks the selector for an offer and hands it to a new flow; the
 * flow creates a view controller and waits for its ShowView. Button clicks and the purchase fiber
 * reach ShowView only through the flags closeView and purchased, which it polls once a frame. A
 * purchase is consumed before ShowView reports it, and the flow then decides whether to deactivate
 * the offer.
 */
#include "purchases/offers/SpecialOfferFlow.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "engine/render/Texture.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "purchases/core/Shop.h"
#include "purchases/offers/OfferActivation.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOfferView.h"

namespace fizzmere::purchases::offers {

namespace {

/// The time left, every tenth of a second for as long as the view exists.
Routine RefreshTimeLeft(Weak<ISpecialOfferView> view, Ref<ISpecialOffer> offer)
{
    // The weak handle does not keep the view alive and turns false once the view is gone, which is
    // what ends this loop. Until then the routine holds its own Ref to the offer.
    while (view)
    {
        view->SetTimeLeft(offer->GetTimeLeft());
        co_yield FiberHelper::Wait(0.1f);
    }
}

} // namespace

SpecialOfferViewController::SpecialOfferViewController(Ref<ISpecialOfferViewFactory> viewFactory,
                                                       Ref<IAnalyticsReporter> reporter, Ref<ISpecialOffer> offer,
                                                       Ref<IRewardLayoutCreator> layouts, Ref<IShop> shop)
    : viewFactory(std::move(viewFactory)),
      reporter(std::move(reporter)),
      offer(std::move(offer)),
      layouts(std::move(layouts)),
      shop(std::move(shop)),
      purchaseFiber(New<Fiber>())
{}

Routine SpecialOfferViewController::ShowView(Ref<ads::PlacementViewMediator> presentation,
                                             Ref<EnumeratorResult<bool>> bought)
{
    const Weak<ISpecialOfferView> view = CreateView();
    // The holder is left untouched on this path, so the caller sees the value it came with.
    if (!view)
        co_return;
    view->OnAcceptButtonClicked.Subscribe(this, &SpecialOfferViewController::OnPurchaseClicked);
    view->OnDismissButtonClicked.Subscribe(this, &SpecialOfferViewController::OnCloseClicked);
    presentation->ShowView(view->View());

    // A waiting purchase is settled without going to the shop. It sets closeView, so the first
    // pass of the loop below closes the view and reports a buy.
    if (offer->PendingPurchaseExists())
        HandleCompletedPurchase(true);

    for (;;)
    {
        // Tested before the closing view, so a purchase that completed in the same frame as a back
        // key still counts as bought.
        if (closeView)
        {
            bought->value = purchased;
            if (view)
                view->CloseView(purchased ? 1 : 0);
            co_return;
        }
        // Closed by another path, such as the back key: the caller must not wait for ever.
        if (!view || view->View()->IsClosing())
        {
            bought->value = false;
            co_return;
        }
        co_yield NextFrame;
    }
}

Weak<ISpecialOfferView> SpecialOfferViewController::CreateView()
{
    const Ref<Texture> picture = offer->LoadTexture();
    const Ref<SpecialOfferMetaData> meta = offer->GetMetaData();
    // The setup calls below dereference the metadata's parts unchecked, so this test must stay
    // ahead of them.
    if (!picture || !meta || !meta->IsComplete())
        return {};

    const Weak<ISpecialOfferView> view = viewFactory->CreateView(offer, meta->overview->specialOfferTemplate);
    view->SetVisibilityOnDismissButton(meta->overview->showDismissButton);
    view->SetTexture(picture);
    const Ref<SpecialOfferInstanceCustomData> instance = offer->GetInstanceCustomData();
    view->SetPurchasesLeft(instance ? instance->purchasesLeft : 0);

    const SpecialOfferTypeEnum type = offer->GetType();
    const std::string priceNow = offer->GetPriceNow();
    const std::string priceBefore = offer->GetPriceBefore();
    const std::string reduction = meta->discount->priceReduction.value_or("");
    const std::string buyNowText = L::Get(type == SpecialOfferTypeEnum::Free ? "FREE" : "Buy Now");

    // The first value of each setup is the condition for its label. A free offer has an empty
    // price text, so it gets false for the new price.
    view->SetupNewPrice({!priceNow.empty(), *meta->newPrice, priceNow, type});
    view->SetupOldPrice({!priceBefore.empty(), *meta->oldPrice, priceBefore, type});
    view->SetupBuyNow({meta->buyNow->showLabel, *meta->buyNow, buyNowText, type});
    // A reduction of "50" fills {0} in the localized pattern, giving "50%" if the translation
    // keeps that form. The second label shares the condition but gets no text.
    view->SetupReductionLabels({!reduction.empty(), *meta->discount, Format(L::Get("{0}%"), reduction), type},
                               {!reduction.empty(), *meta->discount, "", type});
    view->SetupTimer({meta->timer->showLabel, *meta->timer, offer->GetTimeLeft(), type});
    view->SetupPurchaseCount({meta->purchaseCount->amount > 0, *meta->purchaseCount, "", type});

    if (meta->rewards->automaticRewardLayout)
        view->SetRewardContent(layouts->Create(offer->GetReward()));
    if (meta->timer->showLabel)
    {
        view->SetTimeLeft(offer->GetTimeLeft());
        // The refresh runs in the shared pool, apart from the fiber that waits in ShowView, and is
        // started only when the timer label is shown.
        FiberCtrl::Pool().Run(RefreshTimeLeft(view, offer));
    }
    return view;
}

Ref<Purchase> SpecialOfferViewController::CreatePurchase(const ISpecialOffer& offer)
{
    GameItemsPackage contents = offer.GetRewardsAsGameItemsPackage();
    switch (offer.GetType())
    {
    case SpecialOfferTypeEnum::IAP:
    {
        const Ref<SpecialOfferMetaData> meta = offer.GetMetaData();
        // This is the product id as configured, while GetIAPIdentifierNow returns it with the
        // app's prefix. Without metadata or a configured id it is empty.
        const std::string productId = meta && meta->newPrice ? meta->newPrice->iapPriceNow.value_or("") : std::string();
        return New<IAPPurchase>(productId, std::move(contents));
    }
    case SpecialOfferTypeEnum::Coins: return New<CoinPurchase>(offer.GetCoinPriceNow(), std::move(contents));
    case SpecialOfferTypeEnum::Free: break;
    }
    // A free offer becomes a purchase of 0 coins, so it passes through the same shop call and
    // outcome handling as the paid ones.
    return New<CoinPurchase>(0, std::move(contents));
}

void SpecialOfferViewController::OnPurchaseClicked()
{
    // A click is ignored while a purchase is running, which prevents a double buy, and once the
    // view is due to close. The test also relies on a fiber that was never started counting as
    // terminated.
    if (!purchaseFiber->IsTerminated() || closeView)
        return;
    reporter->LogSpecialOfferBuyStarted(offer, 0, offers::ToString(offer->GetType()), offer->GetIAPIdentifierNow(),
                                        offer->GetCoinPriceNow(), offer->GetCommaSeparatedRewardList());
    purchaseFiber->Start(Purchase(CreatePurchase(*offer)));
}

Routine SpecialOfferViewController::Purchase(Ref<purchases::Purchase> purchase)
{
    const auto result = New<IShop::Outcome>();
    // The shop fills the outcome before this resumes. With an analytics id of "spring" the second
    // argument is "SpecialOffer_spring".
    co_yield shop->Purchase(std::move(purchase), "SpecialOffer_" + offer->GetAnalyticsId(), result);
    if (result->value.success)
    {
        HandleCompletedPurchase(false);
        co_return;
    }
    // closeView stays false after a failure, so the view remains open and the player can try
    // again.
    reporter->LogSpecialOfferBuyAborted(offer, 0, offers::ToString(offer->GetType()), offer->GetIAPIdentifierNow(),
                                        offer->GetCoinPriceNow(), offer->GetCommaSeparatedRewardList());
}

void SpecialOfferViewController::HandleCompletedPurchase(bool deferred)
{
    // Reported before ConsumePendingPurchase changes the offer's data. The deferred flag tells a
    // waiting purchase from one made in this view.
    reporter->LogSpecialOfferBuyPurchased(offer, 0, offers::ToString(offer->GetType()), offer->GetIAPIdentifierNow(),
                                          offer->GetCoinPriceNow(), offer->GetCommaSeparatedRewardList(), deferred);
    offer->ConsumePendingPurchase();
    // Set only after the purchase is consumed: ShowView returns on this flag, and the flow then
    // reads the purchases left.
    closeView = true;
    purchased = true;
}

SpecialOfferFlow::SpecialOfferFlow(Ref<ISpecialOfferControllerFactory> controllers, Ref<IAnalyticsReporter> reporter,
                                   Ref<ISpecialOffersGlobalCoolDown> coolDown, Ref<IRewardAnimator> rewardAnimator,
                                   Ref<IOfferActivation> offerActivation)
    : controllers(std::move(controllers)),
      reporter(std::move(reporter)),
      coolDown(std::move(coolDown)),
      rewardAnimator(std::move(rewardAnimator)),
      offerActivation(std::move(offerActivation))
{}

Routine SpecialOfferFlow::Run(Ref<ads::PlacementViewMediator> presentation, Ref<ISpecialOfferBase> base,
                              FlowStartedReason reason)
{
    // A waiting purchase passes even if the offer has ended or fails validation, because that
    // purchase is already complete and still has to be delivered.
    if (!base->PendingPurchaseExists() && !(base->IsValid() && base->IsActivated()))
        co_return;
    const Ref<ISpecialOffer> offer = Cast<ISpecialOffer>(base);

    // The stamp and the cool-down are set before the view opens, so a showing that the player
    // dismisses counts too.
    offer->SetLastShowingTimeStamp();
    coolDown->Reset();
    reporter->LogSpecialOfferFlowStarted(offer, reason);

    const auto bought = New<EnumeratorResult<bool>>();
    // Each showing gets a new controller, so its flags start out false. The temporary Ref lives to
    // the end of this full expression and so keeps the controller alive while ShowView is
    // suspended.
    co_yield controllers->CreateViewController(offer)->ShowView(presentation, bought);
    if (!bought->value)
        co_return;

    // Read before deactivation: the rewards come from the offer's metadata, which may no longer be
    // found once the activated instance is gone.
    std::vector<player_state::ItemAmount> rewards = offer->GetReward();
    // ShowView has already used up one purchase. An offer that had 3 left now has 2 and stays
    // activated; one that had 1 left has 0 and is deactivated.
    if (offer->ShouldDeactivate())
        offerActivation->DeactivateOffer(offer->FeatureInstanceId(), DeactivationReason::RewardGiven);
    // The items were delivered when the purchase was consumed; this only shows them.
    co_yield rewardAnimator->AnimateClaimingRewards(std::move(rewards));
}

SpecialOfferControllerFactory::SpecialOfferControllerFactory(Ref<ISpecialOfferViewFactory> viewFactory,
                                                             Ref<ISpecialOffersGlobalCoolDown> coolDown,
                                                             Ref<IAnalyticsReporter> reporter,
                                                             Ref<IRewardLayoutCreator> layouts, Ref<IShop> shop,
                                                             Ref<IRewardAnimator> rewardAnimator,
                                                             Ref<IOfferActivation> offerActivation)
    : viewFactory(std::move(viewFactory)),
      coolDown(std::move(coolDown)),
      reporter(std::move(reporter)),
      layouts(std::move(layouts)),
      shop(std::move(shop)),
      rewardAnimator(std::move(rewardAnimator)),
      offerActivation(std::move(offerActivation))
{}

Ref<ISpecialOfferFlow> SpecialOfferControllerFactory::CreateFlow()
{
    // The flow gets a Ref to this factory because it calls back for its view controller.
    return New<SpecialOfferFlow>(this, reporter, coolDown, rewardAnimator, offerActivation);
}

Ref<ISpecialOfferViewController>
SpecialOfferControllerFactory::CreateViewController(const Ref<ISpecialOfferBase>& offer)
{
    return New<SpecialOfferViewController>(viewFactory, reporter, Cast<ISpecialOffer>(offer), layouts, shop);
}

Routine SpecialOfferPopupController::Run(Ref<ads::PlacementViewMediator> presentation, SpecialOfferDTO request)
{
    // Replaces whatever the caller asked for: 1 | 4 = 5, which leaves out ActivatableOffer (2).
    request.selectorOption =
        SpecialOfferSelectorOptions::OfferWithDeferredPurchase | SpecialOfferSelectorOptions::ActivatedOffer;
    const Ref<ISpecialOfferBase> offer = selector->GetOffer(request);
    if (!offer)
        co_return;
    // Raised once an offer is picked but before the flow makes its own checks, so listeners can
    // hear it even if no view opens.
    PopupFlowStarted.Raise();
    co_yield controllers->CreateFlow()->Run(presentation, offer, FlowStartedReason::Automatic);
}

Routine SpecialOffersPlacementRunnable::Run(Ref<ads::PlacementViewMediator> mediator)
{
    // The default request means the MapIdle location, no particular offer and a respected
    // cool-down.
    co_yield popupController->Run(mediator, SpecialOfferDTO{});
}

} // namespace fizzmere::purchases::offers
