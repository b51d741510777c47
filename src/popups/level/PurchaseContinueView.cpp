/*
 * Sells a continue for coins, in a plain view and in a derived one with a second offer. ViewLoad
 * resolves the parameter to a shop item and fills the labels; a button then runs Buy, which tops
 * up missing coins, pays, plays the coin flight and closes with the result it was given. The flag
 * blockInput is shared by both offers and by the closing button, so a running purchase holds them
 * all back. It is released when Buy fails, and by the next ViewLoad after a success.
 */
#include "popups/level/PurchaseContinueView.h"

#include "ads/rules/RewardedVideoContracts.h"
#include "board_view/systems/CoinPanel.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/shop/ShopManager.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/shop/ShopViewController.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace player_state;
using purchases::ShopItemIdentifier;

namespace {

int CoinsHeld()
{
    return ManagerRepository::Get<IInventoryService>()->GetAmount(InventoryItem::Coin);
}

// The continue may be given as an identifier or as its plain string. A parameter of neither kind
// yields an empty string.
std::string ContinueParameter(const Any& parameter)
{
    return parameter.Is<ShopItemIdentifier>() ? parameter.Get<ShopItemIdentifier>().value
                                              : parameter.GetOr(std::string());
}

} // namespace

bool PurchaseContinueView::HasEnoughCoins(int total)
{
    return CoinsHeld() >= total;
}

ShopItem PurchaseContinueView::RequireShopItem(const std::string& type)
{
    const auto item = ManagerRepository::Get<IShopManager>()->GetShopItem(type);
    if (!item)
        throw Error("The shop has no " + type);
    return *item;
}

// Depends on shopItemType, so it must run after ViewLoad has set that. Every type but the two
// named here gets the bombs' title.
std::string PurchaseContinueView::GetTitle() const
{
    return L::Get(shopItemType == ShopItemIdentifier::Continue.value ||
                          shopItemType == ShopItemIdentifier::ContinueSpecial.value
                      ? "Out of Moves!"
                      : "Bombs are about to explode!");
}

void PurchaseContinueView::ViewLoad(const ui::ViewParameters&)
{
    ManagerRepository::Get<ads::IRewardedVideoPresenter>()->RequestVideo();
    shopItemType = ContinueParameter(Parameter(0));
    // Swapped before the lookup, so the price, the texts, the icon and the purchase all belong to
    // the plain continue. The derived view reads the parameter again to reach the special one.
    if (shopItemType == ShopItemIdentifier::ContinueSpecial.value)
        shopItemType = ShopItemIdentifier::Continue.value;
    shopItem = RequireShopItem(shopItemType);

    const auto metaData = ManagerRepository::Get<IShopManager>()->GetMetaDataForShopItem(shopItem);
    title->SetText(GetTitle());
    // An item without metadata is still sold; it just has no description and, in SetIconTemplate,
    // no icon.
    description->SetText(metaData ? L::Get(metaData->Description()) : "");
    if (buyButtonDescription)
        buyButtonDescription->SetText(L::Get("Keep playing"));
    SetIconTemplate();

    // A pooled view may still be blocked by a purchase that its last showing ended with.
    purchaseResult = 0;
    blockInput = false;
    coinPanel->coins->SetText(std::to_string(CoinsHeld()));
    buyButtonPrice->SetText(std::to_string(shopItem.currencyPrice));
}

// Runs at every load, so the icon of the last showing has to go first, or icons would pile up
// under objPivot. Virtual because the view with two offers shows no icon from here.
void PurchaseContinueView::SetIconTemplate()
{
    // The member is emptied before the object is destroyed, so it stays empty if no new icon can
    // be loaded below.
    if (iconPivot)
        std::exchange(iconPivot, {})->DestroyNow();
    const auto metaData = ManagerRepository::Get<IShopManager>()->GetMetaDataForShopItem(shopItem);
    const auto icon = metaData ? Resources::Load<SceneObject>(GetIconicTemplate(metaData->ImageSpriteName())) : nullptr;
    if (!icon)
        return;
    iconPivot = Instantiate(icon, objPivot);
    iconPivot->SetLayerRecursively(Owner()->Layer());
    iconPivot->SetLocalPosition(Vector3(0));
}

// Runs on animFiber, which ViewWillDisappear terminates, so this purchase ends with the view.
void PurchaseContinueView::PurchaseClicked()
{
    if (!blockInput)
        animFiber->Start(Buy(shopItem, 1));
}

// Closes with purchaseResult, which is 0 unless a purchase went through.
void PurchaseContinueView::Dismiss()
{
    if (!blockInput)
        DismissView();
}

// The caller checks blockInput and this routine sets it, so every path that leaves the view open
// must clear it again. The path that succeeds leaves it set, which keeps the buttons dead while
// the view closes.
Routine PurchaseContinueView::Buy(ShopItem item, int result)
{
    blockInput = true;
    if (!HasEnoughCoins(item.currencyPrice))
    {
        // Asks for no more than what is missing: with a price of 90 and 60 coins held, the shop is
        // opened for 30. The routine waits here until the shop is done, then refreshes the
        // counter.
        co_yield New<purchases::ShopViewController>(item.currencyPrice - CoinsHeld());
        coinPanel->coins->SetText(std::to_string(CoinsHeld()));
    }
    // The player may have left the shop without buying enough, so the balance is read again before
    // anything is paid.
    if (!HasEnoughCoins(item.currencyPrice))
    {
        blockInput = false;
        co_return;
    }

    const auto outcome = New<purchases::IShop::Outcome>();
    co_yield ManagerRepository::Get<purchases::IShop>()->Purchase(purchases::ShopItemConverter::ToPurchase(item),
                                                                  item.type, outcome);
    if (!outcome->value.success)
    {
        purchaseResult = 0;
        blockInput = false;
        co_return;
    }
    // Reached with the coins already spent, so the counter that AnimateCoins sets at its end shows
    // the balance after the purchase.
    co_yield AnimateCoins(5, coinSpawnPos->Position());
    purchaseResult = result;
    description->SetText(L::Get("Your purchase was successful"));
    Close(result);
}

// The coins fly from the panel's icon to spawnPos, which is thus the end of the flight and not its
// start. Five coins mean five waits of 0.1 and a last one of 0.1, so the counter changes after
// about 0.6, whether or not the last coin has landed.
Routine PurchaseContinueView::AnimateCoins(int numCoins, Vector3 spawnPos)
{
    // Both ends are moved by 1 along z, which keeps the flight in a plane of its own, apart from
    // the icon and the target.
    const Vector3 source = coinPanel->icon->Owner()->Position() - Vector3(0, 0, 1);
    const Vector3 destination = spawnPos - Vector3(0, 0, 1);
    for (int coin = 0; coin < numCoins; ++coin)
    {
        const auto flying = Instantiate(coinAnimationTemplate);
        flying->Owner()->SetLayerRecursively(Owner()->Layer());
        flying->StartAnimation(source, destination, {0.5f, 0.5f, 1}, Vector3(1));
        co_yield FiberHelper::Wait(0.1f);
    }
    co_yield FiberHelper::Wait(0.1f);
    coinPanel->AnimateCoins(CoinsHeld(), true);
}

void PurchaseContinueView::Describe(TypeBuilder<PurchaseContinueView>& type)
{
    type.Name("PurchaseContinueView")
        .Base<UIView>()
        .Field("title", &PurchaseContinueView::title)
        .Field("description", &PurchaseContinueView::description)
        .Field("buyButtonPrice", &PurchaseContinueView::buyButtonPrice)
        .Field("buyButtonDescription", &PurchaseContinueView::buyButtonDescription)
        .Field("objPivot", &PurchaseContinueView::objPivot)
        .Field("coinPanel", &PurchaseContinueView::coinPanel)
        .Field("coinAnimationTemplate", &PurchaseContinueView::coinAnimationTemplate)
        .Field("coinSpawnPos", &PurchaseContinueView::coinSpawnPos)
        .Method("PurchaseClicked", &PurchaseContinueView::PurchaseClicked)
        .Method("Dismiss", &PurchaseContinueView::Dismiss);
}

// The base must load first, as it resets blockInput and fills the plain offer. Given
// ContinueSpecial, the base settles on Continue while shopItemSpecial keeps the special item, so
// the two buttons sell different things.
void PurchaseSpecialContinueView::ViewLoad(const ui::ViewParameters& parameters)
{
    PurchaseContinueView::ViewLoad(parameters);
    const std::string special = ContinueParameter(Parameter(0));
    shopItemSpecial = RequireShopItem(special);

    for (const auto& label : {buyButtonSpecialDescriptionMoves, buyContinueLocal})
        label->SetText(L::Get("+ 5 moves"));
    buyButtonSpecialDescriptionBonusItem->SetText("+ " + L::Get("Paint Brush"));
    // The labels are written in both cases, with a blank text when no bombs are involved, so a
    // reused view doesn't keep the line from an earlier showing.
    const std::string resetBombs =
        special == ShopItemIdentifier::ContinueAfterBombs.value ? "+ " + L::Get("Reset Bombs") : "";
    for (const auto& label : {buyButtonDescriptionResetBombs, buyButtonSpecialDescriptionResetBombs})
        label->SetText(resetBombs);
    buyButtonSpecialPrice->SetText(std::to_string(shopItemSpecial.currencyPrice));
}

// Goes through the same Buy as the plain offer, with 2 as the result so that the caller can tell
// them apart. The shared blockInput keeps the two purchases from overlapping.
void PurchaseSpecialContinueView::PurchaseClickedSpecial()
{
    // It outlives the view, as the plain offer's purchase does not.
    if (!blockInput)
        FiberCtrl::Pool().Run(Buy(shopItemSpecial, 2));
}

void PurchaseSpecialContinueView::Describe(TypeBuilder<PurchaseSpecialContinueView>& type)
{
    type.Name("PurchaseSpecialContinueView")
        .Base<PurchaseContinueView>()
        .Field("objPivotSpecial", &PurchaseSpecialContinueView::objPivotSpecial)
        .Field("iconPivotSpecial", &PurchaseSpecialContinueView::iconPivotSpecial)
        .Field("buyButtonDescriptionResetBombs", &PurchaseSpecialContinueView::buyButtonDescriptionResetBombs)
        .Field("buyButtonSpecialPrice", &PurchaseSpecialContinueView::buyButtonSpecialPrice)
        .Field("buyButtonSpecialDescriptionMoves", &PurchaseSpecialContinueView::buyButtonSpecialDescriptionMoves)
        .Field("buyButtonSpecialDescriptionBonusItem",
               &PurchaseSpecialContinueView::buyButtonSpecialDescriptionBonusItem)
        .Field("buyButtonSpecialDescriptionResetBombs",
               &PurchaseSpecialContinueView::buyButtonSpecialDescriptionResetBombs)
        .Field("buyContinueLocal", &PurchaseSpecialContinueView::buyContinueLocal)
        .Method("PurchaseClickedSpecial", &PurchaseSpecialContinueView::PurchaseClickedSpecial);
}

} // namespace fizzmere::popups
