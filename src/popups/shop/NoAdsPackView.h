#pragma once

#include "foundation/fibers/Fiber.h"
#include "player_state/shop/ShopItem.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {

class ButtonPurchase;

/// Sells the pack that is offered when the ad-free period ends, through the store. Closes with 1 once it is bought,
/// else with 0.
class NoAdsPackView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<NoAdsPackView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void PurchaseClicked();
    void Dismiss();
    void DismissView() { Close(purchaseResult); }
    Routine Buy();

    Weak<ButtonPurchase> buyButton;
    std::string viewNameForAnalytics;

    std::optional<player_state::ShopItem> shopItem;
    int purchaseResult = 0;
    /// From the first step of a purchase until the view closes.
    bool blockInput = false;
};

} // namespace fizzmere::popups
