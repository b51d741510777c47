/*
 * Turns a shop item into a package of rewards, one entry for each inventory reward plus at most
 * one special game item, and wraps it in the purchase class that matches how it is paid for. The
 * rewards are the same whichever way of paying is chosen.
 */
#include "purchases/core/ShopItemConverter.h"

#include "core/text/Text.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/shop/ShopItemIdentifier.h"

namespace fizzmere::purchases {

namespace {

/// What happens on buying the shop item, beside its inventory rewards.
std::optional<std::string> GameItemOf(const player_state::ShopItem& shopItem)
{
    static const std::map<ShopItemIdentifier, std::string> byType = {
        {ShopItemIdentifier::Continue, FizzmereGameItems::Continue},
        {ShopItemIdentifier::ContinueAfterBombs, FizzmereGameItems::ContinueAfterBombs},
        {ShopItemIdentifier::ContinueSpecial, FizzmereGameItems::ContinueSpecial},
        {ShopItemIdentifier::Vip, FizzmereGameItems::Vip},
        {ShopItemIdentifier::ExtraLives, FizzmereGameItems::ExtraLives},
    };
    // The type wins over the tag: a Vip item whose tag also contains unlimitedLives gives Vip
    // alone.
    if (const auto found = byType.find(shopItem.type); found != byType.end())
        return found->second;
    if (ContainsText(shopItem.customTag, ShopInventoryTag::UnlimitedLives))
        return FizzmereGameItems::UnlimitedLives;
    return std::nullopt;
}

} // namespace

Ref<Purchase> ShopItemConverter::ToPurchase(const player_state::ShopItem& shopItem)
{
    GameItemsPackage package;
    for (const player_state::ItemAmount& reward : shopItem.rewards)
        package.items.push_back(InventoryGameItemConsumer::AmountOf(reward.itemId, reward.amount));
    if (const auto gameItem = GameItemOf(shopItem))
        package.items.push_back({{FizzmereGameItemConsumer::DOMAIN_ID, gameItem}, 1});

    // The store comes before coins: an item with both a product and a price of 100 becomes an
    // IAPPurchase, and the 100 is not used.
    if (!shopItem.PartialIAPIdentifier().empty())
        return New<IAPPurchase>(shopItem.PartialIAPIdentifier(), std::move(package));
    if (shopItem.currencyPrice > 0)
        return New<CoinPurchase>(shopItem.currencyPrice, std::move(package));
    return New<FreePurchase>(std::move(package));
}

} // namespace fizzmere::purchases
