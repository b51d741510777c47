#pragma once

#include "popups/widgets/Buttons.h"
#include "purchases/shop/ShopItemIdentifier.h"

namespace fizzmere::popups {

/// Shows a title and a price in coins, and may buy a shop item by itself.
class ButtonPurchase : public ButtonWithIcon
{
public:
    ButtonPurchase();

    int Price() const { return price; }
    void SetPrice(int value);
    const std::string& Title() const { return title; }
    void SetTitle(std::string value);

    /// Takes title and price from the item. Without `onSuccess` a click buys nothing, and is the receiver's to handle.
    void SetByShopItemIdentifier(purchases::ShopItemIdentifier identifier, std::function<void()> onSuccess = {});

    static void Describe(TypeBuilder<ButtonPurchase>& type);

protected:
    void OnStarted() override;
    void HandleButtonClicked(ui::UIButton& button) override;
    void ReflectState() override;

private:
    void ReadShopItem();
    Routine TryPurchase(Weak<SceneObject> button);

    Weak<ui::UILabel> label;
    int price = 70;
    std::string title;
    purchases::ShopItemIdentifier shopItemIdentifier;
    std::function<void()> purchaseSuccessHandler;

    /// Goes on while the button is hidden.
    Ref<Fiber> purchaseFiber;
};

} // namespace fizzmere::popups
