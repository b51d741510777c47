#pragma once

#include "purchases/core/PurchaseHandlers.h"
#include "purchases/core/PurchasePriceFormatter.h"

// Buying with coins, and the prices of things sold for coins.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {
class IInventoryService;
}

namespace fizzmere::purchases {

class ICoinPurchaseProvider : public virtual Object
{
public:
    /// Gives the player a chance to obtain what the purchase lacks. The balance is read again afterwards.
    virtual Routine TryGetMoreCoins(Ref<CoinPurchase> coinPurchase) = 0;
};

class CoinPurchaseHandler : public IPurchaseHandler
{
public:
    CoinPurchaseHandler(Ref<player_state::IInventoryService> inventory, Ref<ICoinPurchaseProvider> provider);

    const Type& PurchaseType() const override;
    Routine Purchase(std::string economyChangeId, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                     Ref<EnumeratorResult<CompletedPurchaseResult>> result) override;

private:
    bool CanAfford(const CoinPurchase& purchase) const;

    Ref<player_state::IInventoryService> inventory;
    Ref<ICoinPurchaseProvider> provider;
};

class CoinPurchasePriceFormatterSource : public IPurchasePriceFormatterSource
{
public:
    const Type& PurchaseType() const override;
    std::string GetFormattedPrice(const Purchase& purchase) const override;
    float GetPrice(const Purchase& purchase) const override;
};

foundation::SystemBuilder CoinPurchasingSystemBuilder();

} // namespace fizzmere::purchases
