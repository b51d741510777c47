#pragma once

#include "foundation/fibers/Fiber.h"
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
    void ViewUnload() override { purchaseFiber->Terminate(); }
    void Update() override;

    void BuyLives();
    void ButtonConnectClicked();

    /// The sign-in offer while the player is not signed in, the sleeping cat once they are.
    void UpdateConnectButton();

    /// On the pool: it outlives the popup. Lives for signing in arrive through the lives manager.
    static Routine DoSocialLogin(Weak<NoMoreLivesView> view);
    void ButtonCloseClicked();
    int Lives() const;
    Routine TryPurchase();
    Routine FlyHearts(int count);

    // TODO(ads): offer a life for a video, with its cooldown (placement "OutOfLives").
    Weak<ui::UILabel> timerLabel;
    Weak<ButtonPurchase> buyButton;
    std::vector<Weak<ui::UISprite>> heartIcons;
    Weak<SceneObject> connectButtonButtonPivot;
    Weak<SceneObject> connectNormal;
    Weak<SceneObject> sleepingCatPivot;

    Weak<CurrencyOverlay> currencyOverlay;
    Weak<LivesOverlay> livesOverlay;
    bool playingTournament = false;
    Ref<Fiber> purchaseFiber = New<Fiber>();
};

} // namespace fizzmere::popups
