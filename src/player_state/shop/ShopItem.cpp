/*
 * Works out a shop item's store id, price and log text from its catalogue entry. Both price
 * methods look the product up through GetInAppProduct, and each has its own fallback when there is
 * none.
 */
#include "player_state/shop/ShopItem.h"

#include "player_state/inventory/InventoryItem.h"
#include "purchases/store/InAppProduct.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fizzmere::player_state {

std::string ShopItem::FullIAPIdentifier() const
{
    const std::string partial = PartialIAPIdentifier();
    // An empty partial id stays empty; otherwise an item bought with coins would get the bare
    // prefix as its id.
    return partial.empty() ? "" : purchases::iap::InAppProductVelmoraInfo::IdentifierPrefix() + partial;
}

int ShopItem::CoinAmount() const
{
    return Amount(InventoryItem::Coin);
}

Ref<purchases::iap::InAppProduct> ShopItem::GetInAppProduct(const Ref<purchases::iap::IProducts>& products) const
{
    return products ? products->GetProductFromIdentifier(FullIAPIdentifier()) : nullptr;
}

std::string ShopItem::FormattedPricePreferIAP(const Ref<purchases::iap::IProducts>& products) const
{
    const auto product = GetInAppProduct(products);
    return product ? product->FormattedPrice() : "-";
}

float ShopItem::CalculatePricePerItem(const Ref<purchases::iap::IProducts>& products) const
{
    const auto product = GetInAppProduct(products);
    // The two prices are in different units, money or coins, so results compare only between items
    // priced the same way.
    const auto price = static_cast<float>(product ? product->VelmoraInfo().price : currencyPrice);
    std::int64_t units = 0;
    for (const ItemAmount& reward : rewards)
        units += reward.amount;
    // With a price of 100 and rewards of 3 and 2 units this gives 20. Without any units the
    // divisor is 1, which returns the full price and avoids a division by zero.
    return price / static_cast<float>(units == 0 ? 1 : units);
}

std::string ShopItem::ToString() const
{
    std::vector<std::string> rewardTexts;
    for (const ItemAmount& reward : rewards)
        rewardTexts.push_back(fmt::format("{} x{}", reward.itemId, reward.amount));
    return fmt::format("[ShopItem: Type={}, IAPIdentifier={}, CurrencyPrice={}, CustomTag={}, Rewards=({}), "
                       "PartialIAPIdentifier={}, FullIAPIdentifier={}, CoinAmount={}]",
                       type, PartialIAPIdentifier(), currencyPrice, customTag, fmt::join(rewardTexts, ", "),
                       PartialIAPIdentifier(), FullIAPIdentifier(), CoinAmount());
}

} // namespace fizzmere::player_state
