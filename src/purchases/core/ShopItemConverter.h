#pragma once

#include "player_state/shop/ShopItem.h"
#include "purchases/core/Purchase.h"

// Turns a shop item into the purchase that buys it.

namespace fizzmere::purchases {

namespace ShopInventoryTag {
/// Part of the custom tag of a shop item that includes unlimited lives.
inline constexpr const char* UnlimitedLives = "unlimitedLives";
} // namespace ShopInventoryTag

namespace ShopItemConverter {

/// Paid through the store if the item has a product, else with coins if it has a price, else free.
Ref<Purchase> ToPurchase(const player_state::ShopItem& shopItem);

} // namespace ShopItemConverter

} // namespace fizzmere::purchases
