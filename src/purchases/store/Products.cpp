/*
 * Keeps two maps over the same product objects: what the configuration lists, and what the store
 * has confirmed. Configuration updates change the first; store answers are matched against it and
 * then replace the contents of the second. Lookups by identifier see just the confirmed products.
 */
#include "purchases/store/Products.h"

#include <set>

namespace fizzmere::purchases::iap {

namespace {

void RemoveAllBut(OrderedMap<std::string, Ref<InAppProduct>>& map, const std::set<std::string>& kept)
{
    // Erasing invalidates the current iterator, so the loop goes on from the one that erase
    // returns.
    for (auto entry = map.begin(); entry != map.end();)
        entry = kept.contains(entry->first) ? std::next(entry) : map.erase(entry);
}

} // namespace

void Products::UpdateFromConfig(const IAPConfig& config)
{
    // An empty list leaves the catalogue as it was instead of clearing it.
    if (config.inAppProducts.empty())
        return;

    std::set<std::string> configured;
    for (const InAppProductVelmoraInfo& info : config.inAppProducts)
    {
        std::string fullIdentifier = info.FullIdentifier();
        // A known product is updated in place, because the store-ready map may hold the same
        // object.
        if (const auto known = configDefinedProducts.find(fullIdentifier); known != configDefinedProducts.end())
            known->second->SetVelmoraInfo(info);
        else
            configDefinedProducts.insert({fullIdentifier, New<InAppProduct>(info)});
        configured.insert(std::move(fullIdentifier));
    }
    RemoveAllBut(configDefinedProducts, configured);
}

void Products::UpdateFromStoreInfo(const std::vector<ProductStoreInfo>& storeInfos)
{
    std::vector<Ref<InAppProduct>> valid;
    for (const auto& [fullIdentifier, product] : configDefinedProducts)
        for (const ProductStoreInfo& info : storeInfos)
            if (product->Identifier() == info.productIdentifier)
            {
                product->AddStoreInfo(info);
                valid.push_back(product);
            }
    if (valid.empty())
        return;

    std::set<std::string> ready;
    for (const Ref<InAppProduct>& product : valid)
    {
        // Read again after AddStoreInfo, which may have changed the identifier that serves as the
        // key.
        std::string identifier = product->Identifier();
        products.insert_or_assign(identifier, product);
        ready.insert(std::move(identifier));
    }
    // With a and b ready and an answer that matches b and c, c is added and a removed, leaving b
    // and c.
    RemoveAllBut(products, ready);
    StoreProductsUpdated.Raise();
}

Ref<InAppProduct> Products::GetProductFromIdentifier(const std::string& identifier) const
{
    const auto found = products.find(identifier);
    return found == products.end() ? nullptr : found->second;
}

std::vector<Ref<InAppProduct>> Products::GetConfigDefinedProducts() const
{
    std::vector<Ref<InAppProduct>> all;
    for (const auto& [fullIdentifier, product] : configDefinedProducts)
        all.push_back(product);
    return all;
}

} // namespace fizzmere::purchases::iap
