/*
 * Looks up a reward by name, builds the store's id of a product, and registers the purchase
 * classes with their JSON fields.
 */
#include "purchases/core/Purchase.h"

#include "core/types/TypeRegistry.h"
#include "purchases/store/InAppProduct.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>

namespace fizzmere::purchases {

// Compares the item name and ignores the domain. With rewards of 5 and 3 of the same item in two
// domains, the answer is 5, not 8.
int Purchase::Amount(const std::string& itemInAnyDomain) const
{
    const auto found =
        std::ranges::find_if(rewards.items, [&](const auto& reward) { return reward.id.item == itemInAnyDomain; });
    return found == rewards.items.end() ? 0 : found->amount;
}

std::string IAPPurchase::FullIAPIdentifier() const
{
    return iapIdentifier.empty() ? iapIdentifier : iap::InAppProductVelmoraInfo::IdentifierPrefix() + iapIdentifier;
}

void RegisterPurchaseTypes(TypeModule& module)
{
    using runtime::JsonTypeAttribute;
    // The rewards field is declared once here; the classes below name Purchase as their base and
    // add only a price field of their own, if any.
    module.Add<Purchase>("VelmoraModules.Purchasing.Purchase").Abstract().Json("Rewards", &Purchase::rewards);
    module.Add<FreePurchase>("VelmoraModules.Purchasing.FreePurchase")
        .Base<Purchase>()
        .Attributes(JsonTypeAttribute{"FreePurchase"});
    module.Add<CoinPurchase>("VelmoraModules.CoinPurchasing.CoinPurchase")
        .Base<Purchase>()
        .Attributes(JsonTypeAttribute{"CoinPurchase"})
        .Json("CoinPrice", &CoinPurchase::coinPrice);
    module.Add<IAPPurchase>("VelmoraModules.IAPPurchasing.IAPPurchase")
        .Base<Purchase>()
        .Attributes(JsonTypeAttribute{"IAPPurchase"})
        .Json("IAPIdentifier", &IAPPurchase::iapIdentifier);
}

} // namespace fizzmere::purchases
