/*
 * Lets things be bought with coins. The handler checks the balance, offers a way to get more and
 * takes the price, while the formatter source turns the price into text. Both name CoinPurchase as
 * their purchase type, and the system builder registers them.
 */
#include "purchases/core/CoinPurchasing.h"

#include "core/text/Numbers.h"
#include "core/types/Type.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/inventory/IInventoryService.h"

namespace fizzmere::purchases {

using namespace player_state;

CoinPurchaseHandler::CoinPurchaseHandler(Ref<IInventoryService> inventory, Ref<ICoinPurchaseProvider> provider)
    : inventory(std::move(inventory)), provider(std::move(provider))
{}

const Type& CoinPurchaseHandler::PurchaseType() const
{
    return TypeOf<CoinPurchase>();
}

bool CoinPurchaseHandler::CanAfford(const CoinPurchase& purchase) const
{
    // A balance equal to the price is enough.
    return inventory->GetAmount(InventoryItem::Coin) >= purchase.coinPrice;
}

Routine CoinPurchaseHandler::Purchase(std::string, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                                      Ref<EnumeratorResult<CompletedPurchaseResult>> result)
{
    const auto coinPurchase = Cast<CoinPurchase>(purchase);
    if (!CanAfford(*coinPurchase))
        co_yield provider->TryGetMoreCoins(coinPurchase);

    // The balance is read anew, as the offer may have changed it. At a price of 100, a balance
    // raised from 80 to 120 pays and leaves 20; one still at 80 loses nothing and the purchase
    // fails.
    const bool affordable = CanAfford(*coinPurchase);
    if (affordable)
        inventory->Consume(InventoryItem::Coin, coinPurchase->coinPrice, analyticsTag);
    // Written last, so the result is meaningful only once the routine has finished.
    result->value = {.success = affordable};
}

const Type& CoinPurchasePriceFormatterSource::PurchaseType() const
{
    return TypeOf<CoinPurchase>();
}

std::string CoinPurchasePriceFormatterSource::GetFormattedPrice(const Purchase& purchase) const
{
    return ShortestText(GetPrice(purchase));
}

float CoinPurchasePriceFormatterSource::GetPrice(const Purchase& purchase) const
{
    const auto* coinPurchase = dynamic_cast<const CoinPurchase*>(&purchase);
    // A purchase of another type is priced at 0.
    return coinPurchase ? static_cast<float>(coinPurchase->coinPrice) : 0;
}

foundation::SystemBuilder CoinPurchasingSystemBuilder()
{
    return [](Ref<IPurchaseHandlersRegistry> handlers, Ref<IPurchasePriceFormatter> formatter,
              Ref<IInventoryService> inventory, Ref<ICoinPurchaseProvider> provider) {
        handlers->RegisterPurchaseHandler(New<CoinPurchaseHandler>(inventory, provider));
        formatter->RegisterPriceFormatter(New<CoinPurchasePriceFormatterSource>());
    };
}

} // namespace fizzmere::purchases
