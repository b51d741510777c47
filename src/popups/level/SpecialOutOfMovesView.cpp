/*
 * Sells the special continue for coins, together with an extra item named by the second parameter.
 * ViewLoad looks up that item's metadata and fills the offer from it, and the buy button runs
 * TryPurchase on purchaseFiber. While that fiber runs, both buttons are ignored. The closing
 * result has two types: the number 0 when dismissed, and the extra item's id as a string when
 * bought.
 */
#include "popups/level/SpecialOutOfMovesView.h"

#include "board/session/LevelSession.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/stats/UserCareManager.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/level/PurchaseContinueView.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/DialogFrame.h"
#include "purchases/core/CoinAnimation.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace player_state;
using purchases::ShopItemIdentifier;

namespace {

// Used for both the price shown and the payment, so the two look up the same item. It throws when
// the shop doesn't have it.
ShopItem SpecialContinue()
{
    return PurchaseContinueView::RequireShopItem(ShopItemIdentifier::ContinueSpecial.value);
}

} // namespace

void SpecialOutOfMovesView::ViewLoad(const ui::ViewParameters&)
{
    // The session is optional here; without one, or in any other state, the dialog keeps the title
    // it has.
    const auto session = Parameter(0).GetOr(Ref<board::LevelSession>());
    if (session && session->State() == board::LevelSession::SessionState::BombsTimedOut)
        dialog->SetTitle(L::Get("Bombs are about to explode!"));
    // Null when the second parameter isn't a string. The offer then stands without an extra item,
    // so every later use checks for null.
    additionalItemMetaData =
        Parameter(1).Is<std::string>()
            ? InventoryManager::Instance()->GetMetaData<BoosterMetaData>(Parameter(1).Get<std::string>())
            : nullptr;

    buyWithBoosterButton->SetTitle("");
    buyWithBoosterButton->SetPrice(SpecialContinue().currencyPrice);
    buyWithBoosterMovesLabel->SetText(L::Get("+ 5 moves"));
    // With an item titled "Bomb" this reads "+ Bomb", the title being localized first; without an
    // item the label is blank.
    buyWithBoosterBoosterNameLabel->SetText(additionalItemMetaData ? "+ " + L::Get(additionalItemMetaData->title) : "");
    if (additionalItemMetaData)
        boosterImage->SetSpriteName(additionalItemMetaData->iconSpriteName);
}

void SpecialOutOfMovesView::ViewWillAppear()
{
    currencyOverlay = ObtainOverlay<CurrencyOverlay>();
}

// Gives back the overlay taken in ViewWillAppear, so the two must stay paired.
void SpecialOutOfMovesView::ViewDidDisappear()
{
    ReleaseOverlay<CurrencyOverlay>();
}

void SpecialOutOfMovesView::ViewGotFocus()
{
    CurrencyOverlay::OpenShopOnTap(currencyOverlay, true);
}

void SpecialOutOfMovesView::ViewLostFocus()
{
    CurrencyOverlay::OpenShopOnTap(currencyOverlay, false);
}

// IsClosing covers the time after a successful purchase, when the fiber may have ended but the
// view is still on its way out. Without it a second tap could pay again.
void SpecialOutOfMovesView::BuySpecialButton()
{
    if (!IsClosing() && purchaseFiber->IsTerminated())
        purchaseFiber->Start(TryPurchase());
}

void SpecialOutOfMovesView::DismissButton()
{
    // Closing now could report 0 for coins that are being spent.
    if (purchaseFiber->IsTerminated())
        Close(0);
}

// When the payment fails the routine just ends, which leaves purchaseFiber terminated and both
// buttons usable again. After a success the coin animation plays before the view closes.
Routine SpecialOutOfMovesView::TryPurchase()
{
    const ShopItem item = SpecialContinue();
    const int price = item.currencyPrice;
    meta::UserCareManager::Instance()->StartCare(InventoryItem::Coin);
    // Set up before the purchase, so that the care started above is stopped on a failure or an
    // early end as well as on success.
    co_yield Fiber::OnExit{[] { meta::UserCareManager::Instance()->StopCare(InventoryItem::Coin); }};
    const auto outcome = New<purchases::IShop::Outcome>();
    co_yield ManagerRepository::Get<purchases::IShop>()->Purchase(purchases::ShopItemConverter::ToPurchase(item),
                                                                  item.type, outcome);
    if (!outcome->value.success)
        co_return;
    co_yield purchases::CoinAnimation::Play(price, buyWithBoosterButton->Owner());
    // A purchase without an extra item closes with an empty string, which still differs in type
    // from the 0 of a dismissal. A caller should therefore check the type of the result and not
    // whether it is empty.
    Close(additionalItemMetaData ? additionalItemMetaData->Id() : std::string());
}

// The metadata, the overlay and the purchase fiber aren't listed, being state that the view
// handles itself.
void SpecialOutOfMovesView::Describe(TypeBuilder<SpecialOutOfMovesView>& type)
{
    type.Name("SpecialOutOfMovesView")
        .Base<UIView>()
        .Field("buyWithBoosterButton", &SpecialOutOfMovesView::buyWithBoosterButton)
        .Field("buyWithBoosterMovesLabel", &SpecialOutOfMovesView::buyWithBoosterMovesLabel)
        .Field("buyWithBoosterBoosterNameLabel", &SpecialOutOfMovesView::buyWithBoosterBoosterNameLabel)
        .Field("boosterImage", &SpecialOutOfMovesView::boosterImage)
        .Field("dialog", &SpecialOutOfMovesView::dialog)
        .Method("BuySpecialButton", &SpecialOutOfMovesView::BuySpecialButton)
        .Method("DismissButton", &SpecialOutOfMovesView::DismissButton);
}

} // namespace fizzmere::popups
