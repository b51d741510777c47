/*
 * Fills the dialog that sells one shop item and carries out the purchase. ViewLoad takes the item
 * from the view's parameters and picks one of two looks: a plain icon, or a presenting character
 * with a reward grid. A press of the buy button starts Buy on purchaseFiber, and until that fiber
 * ends further presses of the buy and close buttons do nothing. In a tutorial the buy button
 * closes the view as bought without any purchase.
 */
#include "purchases/shop/BuyShopItemView.h"

#include "board/boosters/FZBoosterMetaData.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/ButtonPurchase.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/core/CoinAnimation.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/FZShopItemMetaData.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::purchases {

using foundation::ManagerRepository;
using namespace player_state;

void BuyShopItemView::ViewLoad(const ui::ViewParameters&)
{
    item = Parameter(0).Get<ShopItem>();
    isTutorial = Parameter(1) == Any(true);

    const auto metaData =
        Cast<FZShopItemMetaData>(ManagerRepository::Get<IShopManager>()->GetMetaDataForShopItem(item));
    title->SetText(L::Get(metaData->Title()));
    description->SetText(L::Get(metaData->Description()));
    icon->SetSpriteName(metaData->ImageSpriteName());
    quantityLabel->SetText(QuantityText());

    buyButton->SetTitle(L::Get(isTutorial ? "Free" : metaData->BuyButtonText()));
    buyButton->SetPrice(isTutorial ? 0 : item.currencyPrice);

    const auto booster = As<board::FZBoosterMetaData>(metaData->boosterMetaData);
    const Ref<SceneObject> presenter = booster ? booster->presentingCharacter : nullptr;
    const bool isPresented = static_cast<bool>(presenter);
    // The two looks exclude each other. The grid's active flag is used again in Buy, to decide
    // whether there are rewards to animate.
    iconTransform->SetActive(!isPresented);
    boosterIconLocation->SetActive(isPresented);
    rewardGrid->Owner()->SetActive(isPresented);
    if (isPresented)
    {
        Instantiate(presenter, presentingCharacterPivot)->SetLocalPosition(Vector3(0));
        rewardGrid->Initialize(item.rewards, true);
    }
}

// Blank unless there is exactly one reward with an amount of at least two. A single reward of 3
// gives its formatted amount; a single reward of 1 or a bundle of two rewards gives nothing.
std::string BuyShopItemView::QuantityText() const
{
    if (item.rewards.size() != 1 || item.rewards.front().amount < 2)
        return {};
    const ItemAmount& reward = item.rewards.front();
    return InventoryManager::Instance()->GetMetaData(reward.itemId)->GetFormattedString(reward.amount);
}

void BuyShopItemView::ViewWillAppear()
{
    currencyOverlay = ObtainOverlay<popups::CurrencyOverlay>();
}

// A tap on the overlay opens the shop only while this view has the focus.
void BuyShopItemView::ViewGotFocus()
{
    popups::CurrencyOverlay::OpenShopOnTap(currencyOverlay, true);
}

void BuyShopItemView::ViewLostFocus()
{
    popups::CurrencyOverlay::OpenShopOnTap(currencyOverlay, false);
}

void BuyShopItemView::BuyButtonPressed()
{
    if (IsClosing())
        return;
    if (isTutorial)
        Close(int{SuccessfullyBought});
    else if (purchaseFiber->IsTerminated())
        purchaseFiber->Start(Buy());
}

void BuyShopItemView::CloseButtonPressed()
{
    // The price may already be paid.
    if (purchaseFiber->IsTerminated())
        Close(int{FailedToBuy});
}

Routine BuyShopItemView::Buy()
{
    const Ref<Purchase> purchase = ShopItemConverter::ToPurchase(item);
    // The purchase reports through this shared object, so it is read only after the yield.
    const auto result = New<IShop::Outcome>();
    co_yield ManagerRepository::Get<IShop>()->Purchase(
        purchase, Context{.sourceCategory = "BuyShopItemView", .sourceDetails = item.type}, result);
    // A failed purchase leaves the view open. Returning ends the fiber, so both buttons respond
    // again and the player can retry or close.
    if (!result->value.success)
        co_return;

    // Coins fly only when the price was paid in coins, and the view waits for them before it
    // closes.
    if (Is<CoinPurchase>(purchase))
        co_yield CoinAnimation::Play(item.currencyPrice, buyButton->Owner());
    // Runs on the pool and not on purchaseFiber, because Close follows without waiting and
    // ViewUnload terminates that fiber.
    if (rewardGrid->Owner()->IsActiveSelf())
        FiberCtrl::Pool().Run(rewardGrid->Animate(true, true), true);
    Close(int{SuccessfullyBought});
}

// The overlay is not described, as ViewWillAppear obtains it. The two button handlers are
// registered by name, since nothing in this class subscribes them.
void BuyShopItemView::Describe(TypeBuilder<BuyShopItemView>& type)
{
    type.Name("BuyShopItemView")
        .Base<ui::UIView>()
        .Field("title", &BuyShopItemView::title)
        .Field("description", &BuyShopItemView::description)
        .Field("quantityLabel", &BuyShopItemView::quantityLabel)
        .Field("buyButton", &BuyShopItemView::buyButton)
        .Field("icon", &BuyShopItemView::icon)
        .Field("iconTransform", &BuyShopItemView::iconTransform)
        .Field("presentingCharacterPivot", &BuyShopItemView::presentingCharacterPivot)
        .Field("boosterIconLocation", &BuyShopItemView::boosterIconLocation)
        .Field("rewardGrid", &BuyShopItemView::rewardGrid)
        .Method("BuyButtonPressed", &BuyShopItemView::BuyButtonPressed)
        .Method("CloseButtonPressed", &BuyShopItemView::CloseButtonPressed);
}

} // namespace fizzmere::purchases
