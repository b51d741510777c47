#pragma once

#include "purchases/offers/SpecialOfferMetaData.h"

#include <string>

// The price that a special offer's button shows.

namespace fizzmere::purchases::iap {
class IProducts;
}

namespace fizzmere::purchases::offers {

class IPriceFormatter : public virtual Object
{
public:
    virtual std::string GetPrice(SpecialOfferTypeEnum offerType, const std::string& storeIdentifier,
                                 int coinPrice) const = 0;
};

/// "[C] 250" for coins, the translated "FREE", or the store's formatted price ("" for an unknown product).
class PriceFormatter : public IPriceFormatter
{
public:
    explicit PriceFormatter(Ref<iap::IProducts> products) : products(std::move(products)) {}

    std::string GetPrice(SpecialOfferTypeEnum offerType, const std::string& storeIdentifier,
                         int coinPrice) const override;

private:
    Ref<iap::IProducts> products;
};

} // namespace fizzmere::purchases::offers
