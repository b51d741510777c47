#pragma once

#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/shop/ShopItem.h"

// What the game's shop shows of an item beside what the catalogue holds.

namespace fizzmere::purchases {

class FZShopItemMetaData : public player_state::ShopItemMetaData
{
public:
    std::string BuyButtonText() const { return buyButtonText.empty() ? "Buy" : buyButtonText; }

    std::string buyButtonText;

    /// Set for an item that sells a booster.
    Ref<player_state::BoosterMetaData> boosterMetaData;
};

} // namespace fizzmere::purchases
