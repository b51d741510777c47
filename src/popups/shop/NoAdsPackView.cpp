/*
 * Offers one ad-free pack through the store and closes with the outcome. Loading looks the pack up
 * and puts its price in the button's title; a press runs Buy on the fiber pool, which waits for
 * the store and then closes the view. blockInput ties these together: while it is set, neither
 * another purchase nor a dismissal starts.
 */
#include "popups/shop/NoAdsPackView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/ButtonPurchase.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PurchaseFlow.h"
#include "purchases/store/PurchaseResults.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace purchases;
using namespace purchases::iap;

void NoAdsPackView::ViewLoad(const ui::ViewParameters&)
{
    shopItem =
        ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(ShopItemIdentifier::AdFreePeriodEndPack);
    // The initialisers in the class run once per object, so a repeated load has to clear the last
    // outcome itself.
    purchaseResult = 0;
    blockInput = false;
    if (!shopItem)
        return;
    const auto products = ManagerRepository::Has<IProducts>() ? ManagerRepository::Get<IProducts>() : nullptr;
    buyButton->SetPrice(0);
    buyButton->SetTitle(Format(L::Get("Remove Ads {0}"), shopItem->FormattedPricePreferIAP(products)));
}

void NoAdsPackView::PurchaseClicked()
{
    if (!blockInput)
        FiberCtrl::Pool().Run(Buy());
}

void NoAdsPackView::Dismiss()
{
    if (!blockInput)
        DismissView();
}

Routine NoAdsPackView::Buy()
{
    blockInput = true;
    // Without a pack or a store service there is no product, and the view closes with 0 without
    // starting a purchase.
    const Ref<InAppProduct> product =
        shopItem && ManagerRepository::Has<IProducts>()
            ? ManagerRepository::Get<IProducts>()->GetProductFromIdentifier(shopItem->FullIAPIdentifier())
            : nullptr;
    bool success = false;
    if (product)
    {
        const auto result = New<EnumeratorResult<PurchaseResult>>();
        co_yield ManagerRepository::Get<IPurchaseFlowFactory>()->CreatePurchaseFlow()->DoPurchase(product, result, "");
        success = result->value.status == PurchaseStatus::Succeeded;
    }
    blockInput = false;
    // Set before DismissView, which passes this value to Close.
    purchaseResult = success ? 1 : 0;
    DismissView();
}

void NoAdsPackView::Describe(TypeBuilder<NoAdsPackView>& type)
{
    type.Name("NoAdsPackView")
        .Base<UIView>()
        .Field("buyButton", &NoAdsPackView::buyButton)
        .Field("viewNameForAnalytics", &NoAdsPackView::viewNameForAnalytics)
        .Method("PurchaseClicked", &NoAdsPackView::PurchaseClicked)
        .Method("Dismiss", &NoAdsPackView::Dismiss);
}

} // namespace fizzmere::popups
