/*
 * Sends each price question to the source registered under the purchase's own class, and works out
 * the price of one unit from a source's total price. A class derived from a registered one finds
 * no source.
 */
#include "purchases/core/PurchasePriceFormatter.h"

#include "core/Error.h"
#include "core/types/Type.h"

namespace fizzmere::purchases {

float IPurchasePriceFormatterSource::GetPricePerItem(const Purchase& purchase) const
{
    // Wider than int, so that several large rewards do not overflow the sum.
    std::int64_t units = 0;
    for (const GameItemAmount& reward : purchase.rewards.items)
        units += reward.amount;
    // A price of 6 for rewards of 100 and 20 gives 6 / 120 = 0.05; the 1 avoids dividing by zero.
    return GetPrice(purchase) / static_cast<float>(units == 0 ? 1 : units);
}

void IPurchasePriceFormatter::RegisterPriceFormatter(Ref<IPurchasePriceFormatterSource> source)
{
    const Type& type = source->PurchaseType();
    if (!sources.emplace(&type, std::move(source)).second)
        throw Error("Only one IPurchasePriceFormatterSource can be registered per $Purchase type");
}

Ref<IPurchasePriceFormatterSource> IPurchasePriceFormatter::SourceOf(const Purchase& purchase) const
{
    const auto found = sources.find(FindTypeOf(purchase));
    return found == sources.end() ? nullptr : found->second;
}

std::string IPurchasePriceFormatter::GetFormattedPrice(const Purchase& purchase) const
{
    const auto source = SourceOf(purchase);
    return source ? source->GetFormattedPrice(purchase) : "";
}

float IPurchasePriceFormatter::GetPricePerItem(const Purchase& purchase) const
{
    const auto source = SourceOf(purchase);
    return source ? source->GetPricePerItem(purchase) : 0;
}

} // namespace fizzmere::purchases
