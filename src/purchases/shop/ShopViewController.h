#pragma once

#include "foundation/fibers/Fiber.h"

namespace fizzmere::popups {
class ShopViewBase;
}

namespace fizzmere::purchases {

class ShopViewItem;

/// Runs one opening of the coin shop: buys the entries that the player taps, one at a time.
///
/// Made with a shortfall, it closes the shop by itself once the player holds the coins held at opening plus that
/// shortfall. Made with 0, only the player closes it. Start it on the fiber pool and forget it, or run it in a routine
/// that goes on once the shop has closed.
class ShopViewController : public IFiberRunnable
{
public:
    explicit ShopViewController(int neededCoinsForPurchase) : neededCoinsForPurchase(neededCoinsForPurchase) {}

    /// Opens the shop on the fiber pool, for a tap on a coin counter.
    static void Open();

    Routine Run() override;
    void OnExit() override { purchaseFiber->Terminate(); }

    /// Empty until the shop is shown.
    const Weak<popups::ShopViewBase>& ShopView() const { return shopView; }

private:
    void OnShopItemClicked(ShopViewItem& entry);
    /// The subscriber view for a VIP player, else the one that sells the programme.
    void OnVipButtonClicked();
    Routine Purchase(Weak<ShopViewItem> entry);
    Routine CelebratePurchase(Weak<ShopViewItem> entry);
    void EvaluateCoinsReceived();

    int neededCoinsForPurchase;
    int coinsAtOpening = 0;
    Ref<Fiber> purchaseFiber = New<Fiber>();
    Weak<popups::ShopViewBase> shopView;
};

} // namespace fizzmere::purchases
