#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

namespace fizzmere::player_state {
class BoosterMetaData;
}

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class ButtonPurchase;
class CurrencyOverlay;
class DialogFrame;

/// Sells a continue that comes with a booster. Shown with the LevelSession and the booster's item id; closes with
/// that id (a text) once bought, and with the integer 0 when closed.
class SpecialOutOfMovesView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<SpecialOutOfMovesView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewUnload() override { purchaseFiber->Terminate(); }

    void BuySpecialButton();
    void DismissButton();
    Routine TryPurchase();

    Weak<ButtonPurchase> buyWithBoosterButton;
    Weak<ui::UILabel> buyWithBoosterMovesLabel;
    Weak<ui::UILabel> buyWithBoosterBoosterNameLabel;
    Weak<ui::UISprite> boosterImage;
    Weak<DialogFrame> dialog;

    Ref<player_state::BoosterMetaData> additionalItemMetaData;
    Weak<CurrencyOverlay> currencyOverlay;
    /// While it runs, the coins may be spent already: both buttons are ignored.
    Ref<Fiber> purchaseFiber = New<Fiber>();
};

} // namespace fizzmere::popups
