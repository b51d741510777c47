/*
 * Runs the coin shop from opening to closing as a fiber routine. Run() notes the coins held, shows
 * the view, listens to its taps and waits until it closes. A tap on an entry starts Purchase() on
 * a second fiber, which asks the shop service, celebrates a success and then checks whether the
 * player now has enough coins to close the view. The view is held weakly, so the steps after a
 * wait test it before they use it.
 */
#include "purchases/shop/ShopViewController.h"

#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "player_state/inventory/IInventoryService.h"
#include "popups/shop/ShopView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/UISetup.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopViewItem.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipProgramViews.h"
#include "ui/input/UICamera.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases {

using foundation::ManagerRepository;

namespace {

int CoinsHeld()
{
    return ManagerRepository::Get<player_state::IInventoryService>()->GetAmount(player_state::InventoryItem::Coin);
}

} // namespace

void ShopViewController::Open()
{
    FiberCtrl::Pool().Run(New<ShopViewController>(0));
}

Routine ShopViewController::Run()
{
    // Taken before the view appears, so that coins bought in this opening count towards the
    // shortfall.
    coinsAtOpening = CoinsHeld();
    const auto shown = ui::UIViewManager::Instance()->ShowView<popups::ShopView>();
    shopView = shown->View();
    shown->View()->Initialize(
        ManagerRepository::Get<liveops::ab_tests::ShopCoinPacksSystem>()->listener->GetIsNewPackActive());
    shown->View()->ShopItemClickedHandler.Subscribe(this, &ShopViewController::OnShopItemClicked);
    shown->View()->VipButtonClickedHandler.Subscribe(this, &ShopViewController::OnVipButtonClicked);
    // A caller that gives up on the shop takes it away too.
    co_yield Fiber::OnExit{[view = shown->View(), this] {
        // The handlers were subscribed with this controller as their target, so they must go
        // before it does, also when the routine is cut short.
        view->ShopItemClickedHandler.UnsubscribeAll(this);
        view->VipButtonClickedHandler.UnsubscribeAll(this);
        // After an ordinary close there is nothing left to do; only a view that is still open and
        // still has its object is closed here.
        if (!view->IsClosing() && view->Owner())
            view->Close(0);
    }};
    co_yield shown->WaitForClose();
}

// A tap during a running purchase is dropped, not queued. The entry is passed on weakly, because
// it may be destroyed while the purchase waits.
void ShopViewController::OnShopItemClicked(ShopViewItem& entry)
{
    // A store purchase may still wait for its answer; a second one would end it.
    if (purchaseFiber->IsTerminated())
        purchaseFiber->Start(Purchase(Weak<ShopViewItem>(&entry)));
}

void ShopViewController::OnVipButtonClicked()
{
    const Ref<VipManager> vip = VipManager::Instance();
    // Without a manager the player is treated as not being a VIP.
    if (vip && vip->UserIsVip())
        ui::UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
    else
        ui::UIViewManager::Instance()->ShowView<VipProgramNotSubscriberView>();
}

Routine ShopViewController::Purchase(Weak<ShopViewItem> entry)
{
    popups::CoinsButton::PauseRefreshingCoins(true);
    // Covers a purchase that is cut short, as when OnExit() terminates its fiber: the counter must
    // not stay paused.
    co_yield Fiber::OnExit{[] { popups::CoinsButton::PauseRefreshingCoins(false); }};

    // A copy, made before the first long wait, so that the purchase doesn't depend on the entry
    // staying alive.
    const player_state::ShopItem item = entry->GetShopItem();
    const auto result = New<IShop::Outcome>();
    co_yield ManagerRepository::Get<IShop>()->Purchase(
        ShopItemConverter::ToPurchase(item),
        Context{.sourceCategory = "Shop", .sourceDetails = item.type, .location = item.type}, result);
    // A failed purchase skips only the celebration; the counter is resumed and the coins are
    // checked either way.
    if (result->value.success)
        co_yield CelebratePurchase(entry);

    popups::CoinsButton::PauseRefreshingCoins(false);
    EvaluateCoinsReceived();
}

Routine ShopViewController::CelebratePurchase(Weak<ShopViewItem> entry)
{
    // The shop may have gone while the purchase was waiting.
    if (!shopView)
        co_return;
    popups::UISetup::Instance()->purchaseSuccessful.Play();
    ui::UICamera::DisableInput();
    // Gives input back even if the animation is broken off; otherwise the player would be locked
    // out.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};
    co_yield shopView->AnimatePurchase(entry);
}

void ShopViewController::EvaluateCoinsReceived()
{
    // Compares the total held, not what one purchase brought. With 100 coins at opening and a
    // shortfall of 30 the mark is 130: a first pack of 20 gives 120 and the shop stays open, a
    // second gives 140 and it closes.
    if (neededCoinsForPurchase >= 1 && shopView && !shopView->IsClosing() &&
        CoinsHeld() >= coinsAtOpening + neededCoinsForPurchase)
        shopView->Close(0);
}

} // namespace fizzmere::purchases
