#pragma once

#include "player_state/shop/ShopItem.h"

namespace fizzmere::board {
class FZBoosterMetaData;
}

namespace fizzmere::purchases {

class FZShopItemMetaData : public player_state::ShopItemMetaData
{
public:
    std::string BuyButtonText() const { return buyButtonText.empty() ? "Buy" : buyButtonText; }

    std::string buyButtonText;

    /// Set for an item that sells a booster.
    Ref<board::FZBoosterMetaData> boosterMetaData;
};

} // namespace fizzmere::purchases
