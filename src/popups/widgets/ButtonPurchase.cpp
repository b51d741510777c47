/*
 * Builds the button's label from a title and a price, either set directly or read from the shop
 * catalogue, and can run a purchase when clicked. The setters store their value and call
 * ReflectState, which rereads the shop item if an identifier is set and then writes the label. The
 * purchase runs on a fiber of its own, apart from the one that animates the button.
 */
#include "popups/widgets/ButtonPurchase.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/PopupPurchase.h"
#include "purchases/shop/FZShopItemMetaData.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

namespace fizzmere::popups {

using foundation::ManagerRepository;
using player_state::IShopManager;

ButtonPurchase::ButtonPurchase() : purchaseFiber(New<Fiber>()) {}

void ButtonPurchase::Describe(TypeBuilder<ButtonPurchase>& type)
{
    type.Name("ButtonPurchase")
        .Base<ButtonWithIcon>()
        .Field("label", &ButtonPurchase::label)
        .Field("price", &ButtonPurchase::price)
        .Field("title", &ButtonPurchase::title);
}

void ButtonPurchase::SetPrice(int value)
{
    price = value;
    ReflectState();
}

void ButtonPurchase::SetTitle(std::string value)
{
    title = std::move(value);
    ReflectState();
}

void ButtonPurchase::SetByShopItemIdentifier(purchases::ShopItemIdentifier identifier, std::function<void()> onSuccess)
{
    shopItemIdentifier = std::move(identifier);
    purchaseSuccessHandler = std::move(onSuccess);
    ReflectState();
}

void ButtonPurchase::OnStarted()
{
    // Not through ReflectState, which would show a button that is waiting to pop in.
    const Vector3 scale = Owner()->LocalScale();
    SetTitle(L::Get(title));
    Owner()->SetLocalScale(scale);
}

void ButtonPurchase::HandleButtonClicked(ui::UIButton& button)
{
    ButtonWithIcon::HandleButtonClicked(button);
    // While a purchase is still running, further clicks animate and sound but start no second one.
    if (purchaseSuccessHandler && purchaseFiber->IsTerminated())
        purchaseFiber->Start(TryPurchase(button.Owner()));
}

void ButtonPurchase::ReflectState()
{
    ButtonWithIcon::ReflectState();
    if (!shopItemIdentifier.value.empty())
        ReadShopItem();
    // A title "Buy" with price 70 gives "Buy   70[C]"; with price 0 the title stands alone.
    label->SetText(price < 1 ? title : fmt::format("{}   {}[C]", title, price));
}

// If the item or its metadata is not found, the earlier title and price stay. Otherwise they
// replace whatever SetTitle or SetPrice stored.
void ButtonPurchase::ReadShopItem()
{
    const auto catalogue = ManagerRepository::Get<IShopManager>();
    const auto item = catalogue->GetShopItem(shopItemIdentifier);
    const auto metaData = item ? catalogue->GetMetaDataForShopItem(*item) : nullptr;
    if (!metaData)
        return;
    const auto gameMetaData = As<purchases::FZShopItemMetaData>(metaData);
    title = L::Get(gameMetaData ? gameMetaData->BuyButtonText() : "Buy");
    price = item->currencyPrice;
}

Routine ButtonPurchase::TryPurchase(Weak<SceneObject> button)
{
    const auto bought = New<EnumeratorResult<bool>>();
    co_yield BuyFromPopup(shopItemIdentifier, {.sourceCategory = shopItemIdentifier.value}, button, bought);
    // The handler is tested again because SetByShopItemIdentifier may have replaced it with an
    // empty one while the popup was open.
    if (bought->value && purchaseSuccessHandler)
        purchaseSuccessHandler();
}

} // namespace fizzmere::popups
