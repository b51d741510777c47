#pragma once

#include "purchases/core/Purchase.h"

#include <map>

namespace fizzmere {
class Type;
}

namespace fizzmere::purchases {

/// Presents the prices of one class of purchase.
class IPurchasePriceFormatterSource : public virtual Object
{
public:
    virtual const Type& PurchaseType() const = 0;
    virtual std::string GetFormattedPrice(const Purchase& purchase) const = 0;
    virtual float GetPrice(const Purchase& purchase) const = 0;

    /// For each unit of the rewards, whatever their kind; the whole price when there are none.
    float GetPricePerItem(const Purchase& purchase) const;
};

/// The PurchasePriceFormatter: asks the source of the purchase's exact class. Without one, the text is empty and the
/// prices are 0.
class IPurchasePriceFormatter : public virtual Object
{
public:
    void RegisterPriceFormatter(Ref<IPurchasePriceFormatterSource> source);

    std::string GetFormattedPrice(const Purchase& purchase) const;
    float GetPricePerItem(const Purchase& purchase) const;

private:
    Ref<IPurchasePriceFormatterSource> SourceOf(const Purchase& purchase) const;

    std::map<const Type*, Ref<IPurchasePriceFormatterSource>> sources;
};

} // namespace fizzmere::purchases
