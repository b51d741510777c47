#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/shop/ShopItem.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {
class ButtonPurchase;
class CurrencyOverlay;
class RewardGrid;
} // namespace fizzmere::popups

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::purchases {

/// Sells one item. Its parameters are the ShopItem and, optionally, whether it is a tutorial's free pretence.
class BuyShopItemView : public ui::UIView
{
public:
    /// It closes with one of these as an int. Ask `ClosedWith`: a view that was forced shut also reads 0.
    enum Result
    {
        SuccessfullyBought,
        FailedToBuy,
    };

    static void Describe(TypeBuilder<BuyShopItemView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void ViewUnload() override { purchaseFiber->Terminate(); }
    void BuyButtonPressed();
    void CloseButtonPressed();
    std::string QuantityText() const;
    Routine Buy();

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> description;
    Weak<ui::UILabel> quantityLabel;
    Weak<popups::ButtonPurchase> buyButton;
    Weak<ui::UISprite> icon;
    Weak<SceneObject> iconTransform;
    Weak<SceneObject> presentingCharacterPivot;
    Weak<SceneObject> boosterIconLocation;
    Weak<popups::RewardGrid> rewardGrid;
    Weak<popups::CurrencyOverlay> currencyOverlay;

    player_state::ShopItem item;
    bool isTutorial = false;
    Ref<Fiber> purchaseFiber = New<Fiber>();
};

} // namespace fizzmere::purchases
