#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/inventory/InventoryItem.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class ButtonPurchase;
class CurrencyOverlay;
class LivesOverlay;

/// Shows the wait for the next life, and sells a refill. Its optional parameter asks for tournament lives.
/// Closes with 1 when lives were gained, and otherwise with 0.
class NoMoreLivesView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<NoMoreLivesView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewUnload() override;
    void Update() override;

    void WatchVideoGetFreeLives();
    void BuyLives();
    void ButtonConnectClicked();

    /// The sign-in offer while the player is not signed in, the sleeping cat once they are.
    void UpdateConnectButton();

    /// On the pool: it outlives the popup. Lives for signing in arrive through the lives manager.
    static Routine DoSocialLogin(Weak<NoMoreLivesView> view);

    void ButtonCloseClicked();
    /// The life that a video pays.
    player_state::InventoryItem RewardItem() const;
    int Lives() const;
    Routine TryPurchase();
    /// The lives counter is brought up to date as the hearts leave after a video, and once they arrive after a
    /// purchase.
    Routine FlyHearts(int count, Weak<SceneObject> from, bool refreshAtStart);
    Routine WatchVideoGetFreeLivesCr();
    void UpdateWatchVideoButton();

    Weak<ui::UILabel> timerLabel;
    Weak<ButtonPurchase> buyButton;
    std::vector<Weak<ui::UISprite>> heartIcons;
    Weak<SceneObject> connectButtonButtonPivot;
    Weak<SceneObject> connectNormal;
    Weak<SceneObject> sleepingCatPivot;
    /// The offer of a life for a video, and the cool-down that stands in its place.
    Weak<SceneObject> watchVideoButton;
    Weak<SceneObject> watchVideoTimer;
    Weak<ui::UILabel> watchVideoTimerLabel;
    /// Once shown, the offer stays for this showing.
    bool dontUpdateWatchVideoButtonAnyMore = false;
    std::string rewardedVideoPlacement = "OutOfLives";

    Weak<CurrencyOverlay> currencyOverlay;
    Weak<LivesOverlay> livesOverlay;
    bool playingTournament = false;
    Ref<Fiber> purchaseFiber = New<Fiber>();
    Ref<Fiber> watchFiber = New<Fiber>();
};

} // namespace fizzmere::popups
