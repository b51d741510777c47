/*
 * Turns an offer's type and price into button text, asking the product list only for store
 * purchases.
 */
#include "purchases/offers/PriceFormatter.h"

#include "content/localization/L.h"
#include "purchases/store/InAppProduct.h"

namespace fizzmere::purchases::offers {

std::string PriceFormatter::GetPrice(SpecialOfferTypeEnum offerType, const std::string& storeIdentifier,
                                     int coinPrice) const
{
    switch (offerType)
    {
    case SpecialOfferTypeEnum::Coins: return "[C] " + std::to_string(coinPrice);
    case SpecialOfferTypeEnum::Free: return L::Get("FREE");
    // Leaves the switch for the store lookup below, the only path that uses storeIdentifier.
    case SpecialOfferTypeEnum::IAP: break;
    }
    const Ref<iap::InAppProduct> product = products->GetProductFromIdentifier(storeIdentifier);
    return product ? product->FormattedPrice() : std::string();
}

} // namespace fizzmere::purchases::offers
