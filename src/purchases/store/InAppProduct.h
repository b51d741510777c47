#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::purchases {

// TODO(coin-shop): the rest of a product, and the catalogue that implements IProducts.

/// A product as the configuration describes it.
struct InAppProductVelmoraInfo
{
    /// What the id of each of this app's products begins with in the store.
    static std::string IdentifierPrefix();

    double price = 0;
};

class InAppProduct : public virtual Object
{
public:
    /// The store's own text when it is known, else the configured one.
    virtual std::string FormattedPrice() const = 0;
    virtual const InAppProductVelmoraInfo& VelmoraInfo() const = 0;
};

class IProducts : public virtual Object
{
public:
    /// By the full id; empty when there is none.
    virtual Ref<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const = 0;
};

} // namespace fizzmere::purchases
