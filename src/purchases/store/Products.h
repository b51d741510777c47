#pragma once

#include "core/OrderedMap.h"
#include "purchases/store/InAppProduct.h"

// The products that the store can sell now, with the store's details of each.

namespace fizzmere::purchases::iap {

/// A store-ready product is the same object as its configured entry.
class Products final : public IProducts
{
public:
    bool HasStoreReadyProducts() const override { return !products.empty(); }

    /// Keeps the store details of products that stay. The store-ready set is left alone: a product dropped from the
    /// configuration stays ready until the next store update.
    void UpdateFromConfig(const IAPConfig& config) override;

    /// Details for products that are not configured are ignored; a list with none that are changes nothing.
    void UpdateFromStoreInfo(const std::vector<ProductStoreInfo>& storeInfos) override;

    Ref<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override;
    std::vector<Ref<InAppProduct>> GetConfigDefinedProducts() const override;

private:
    /// By the full configured id.
    OrderedMap<std::string, Ref<InAppProduct>> configDefinedProducts;
    /// By Identifier, which prefers the store's.
    OrderedMap<std::string, Ref<InAppProduct>> products;
};

} // namespace fizzmere::purchases::iap
