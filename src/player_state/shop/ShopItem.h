#pragma once

#include "core/object/Ref.h"
#include "player_state/inventory/ItemAmount.h"

namespace fizzmere::purchases::iap {
class IProducts;
class InAppProduct;
} // namespace fizzmere::purchases::iap

namespace fizzmere::player_state {

/// One entry of the shop's catalogue, bought for coins or through the store.
struct ShopItem
{
    /// Empty for an item that is bought with coins.
    std::string PartialIAPIdentifier() const { return iapIdentifier.value_or(""); }

    /// The product's id in the store; empty for an item that is bought with coins.
    std::string FullIAPIdentifier() const;

    int Amount(const std::string& inventoryItemId) const { return ItemAmount::GetAmount(rewards, inventoryItemId); }
    int CoinAmount() const;

    /// Empty when the store has no such product, and without a store.
    Ref<purchases::iap::InAppProduct> GetInAppProduct(const Ref<purchases::iap::IProducts>& products) const;

    /// "-" without a product.
    std::string FormattedPricePreferIAP(const Ref<purchases::iap::IProducts>& products) const;

    /// The product's price, or else that in coins, for each unit of the rewards whatever their kind.
    float CalculatePricePerItem(const Ref<purchases::iap::IProducts>& products) const;

    std::string ToString() const;

    /// A ShopItemIdentifier.
    std::string type;
    std::optional<std::string> iapIdentifier;
    int currencyPrice = 0;
    std::string customTag;
    std::vector<ItemAmount> rewards;
};

/// How a shop item is presented: an asset in assets/ShopItemMetaData, named after the item.
class ShopItemMetaData : public Object
{
public:
    const std::string& Title() const { return title.empty() ? name : title; }
    std::string Description() const { return description.empty() ? "Description of " + Title() : description; }
    const std::string& DescriptionRaw() const { return description; }
    const std::string& ImageSpriteName() const { return imageSpriteName; }

    std::string name;
    std::string title;
    std::string description;
    std::string imageSpriteName;
};

} // namespace fizzmere::player_state
