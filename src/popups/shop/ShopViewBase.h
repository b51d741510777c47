#pragma once

#include "core/object/Event.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere::player_state {
struct ShopConfig;
struct ShopItem;
} // namespace fizzmere::player_state

namespace fizzmere::purchases {
class ShopViewItem;
}

namespace fizzmere::popups {

class ButtonWithSpinner;
class CurrencyOverlay;
class LivesOverlay;

/// What the coin shop's layouts share: the overlays, the watch-ad button and the coins that fly after a purchase.
/// The view only lists, reports taps and animates; its controller buys.
class ShopViewBase : public ui::UIView
{
public:
    /// A tapped entry.
    Event<purchases::ShopViewItem&> ShopItemClickedHandler;
    Event<> VipButtonClickedHandler;

    /// Once the purchase of the entry has succeeded.
    virtual Routine AnimatePurchase(Weak<purchases::ShopViewItem> entry) = 0;

    /// For the game's reward for a watched video; nothing when the video did not end.
    void VideoCompleted(bool didComplete);

    static void Describe(TypeBuilder<ShopViewBase>& type);

protected:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    virtual void UpdateShopItemsUI() = 0;
    virtual Routine AnimateCoins(int numCoins, Vector3 spawnPos);
    virtual bool ShopItemIsCoinPack(const player_state::ShopItem& shopItem) const;

    /// A copy of the entry template, on this view's layer and listened to.
    Weak<purchases::ShopViewItem> AddEntry(const player_state::ShopItem& item, bool isBestOffer,
                                           const Weak<SceneObject>& parent);

    void HandleShopItemClicked(purchases::ShopViewItem& entry) { ShopItemClickedHandler.Raise(entry); }
    void ButtonCloseClicked() { Close(0); }
    void VipButtonClicked() { VipButtonClickedHandler.Raise(); }
    /// Buys one coin for a watched video; a second tap while it runs is ignored.
    void WatchAdClicked();
    void AnimatePurchaseSuccess(int numCoins, Vector3 spawnPos);

    static player_state::ShopConfig Config();

private:
    void RequestVideo();
    Routine WhileIsRequestingVideo();
    Routine WatchAdCr();

protected:
    Weak<purchases::ShopViewItem> entryTemplate;
    Weak<ButtonWithSpinner> watchAdButtonSpinner;
    Ref<Fiber> animCoinsFiber = New<Fiber>();
    Ref<Fiber> requestingVideoFiber = New<Fiber>();
    Ref<Fiber> videoFiber = New<Fiber>();
    std::string rewardedVideoPlacement = "Shop";
    std::string rewardItem = "Coin";
    Weak<CurrencyOverlay> currencyOverlay;
    Weak<LivesOverlay> livesOverlay;
};

} // namespace fizzmere::popups
