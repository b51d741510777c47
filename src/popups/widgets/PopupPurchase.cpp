/*
 * Runs a shop purchase as a routine: look the item up, wait for the shop's outcome, report it,
 * then play the coins.
 */
#include "popups/widgets/PopupPurchase.h"

#include "foundation/boot/ManagerRepository.h"
#include "player_state/shop/ShopManager.h"
#include "purchases/core/CoinAnimation.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace purchases;

// The arguments are taken by value because the routine goes on after the caller's expression has
// ended.
Routine BuyFromPopup(std::string shopItemIdentifier, Context context, Weak<SceneObject> button,
                     Ref<EnumeratorResult<bool>> bought)
{
    const auto item = ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(shopItemIdentifier);
    // The result is left untouched here, so the caller's initial value stands.
    if (!item)
        co_return;

    const auto outcome = New<IShop::Outcome>();
    co_yield ManagerRepository::Get<IShop>()->Purchase(ShopItemConverter::ToPurchase(*item), context, outcome);
    // Written before the coins fly, so the result can be read while the animation still plays.
    bought->value = outcome->value.success;
    if (bought->value)
        co_yield CoinAnimation::Play(item->currencyPrice, button);
}

} // namespace fizzmere::popups
