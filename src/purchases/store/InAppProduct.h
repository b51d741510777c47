#pragma once

#include "core/object/Event.h"
#include "purchases/store/PurchaseResults.h"

#include <optional>
#include <string>
#include <vector>

// A real-money product as the configuration describes it, with its sale.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::purchases::iap {

struct InAppProductSaleInfo
{
    /// What the product gives while it is on sale.
    int amount = 0;
    int percentageOff = 0;
};

/// A product as the configuration describes it; the fallback for all that the store does not say.
struct InAppProductVelmoraInfo
{
    static constexpr const char* CONSUMABLE = "Consumable";
    static constexpr const char* NON_CONSUMABLE = "Non-Consumable";
    static constexpr const char* AUTO_RENEWAL_SUBSCRIPTION = "Auto-Renewable Subscription";

    /// What the id of each of this app's products begins with in the store.
    static std::string IdentifierPrefix();
    static std::string GetIdentifierPrefix(const std::string& bundleIdentifier, const std::string& store);
    static std::string RemoveStorePartFromBundleIdentifier(const std::string& bundleIdentifier,
                                                           const std::string& store);

    /// The store's id: the prefix and the configured id, or empty when that is.
    std::string FullIdentifier() const;
    int RealAmount() const { return onSale ? onSale->amount : amount; }
    const std::string& ToString() const { return title; }

    /// Without the app's prefix.
    std::string identifier;
    std::string title;
    std::string description;
    double price = 0;
    std::string currencyCode;
    std::string formattedPrice;
    int amount = 0;
    /// One of the three constants; empty means consumable.
    std::string productType;
    std::optional<InAppProductSaleInfo> onSale;
};

/// The configuration section "IAPConfig".
struct IAPConfig
{
    std::vector<InAppProductVelmoraInfo> inAppProducts;
};

/// One product, answering each question with the store's word where it has one.
class InAppProduct : public virtual Object
{
public:
    explicit InAppProduct(InAppProductVelmoraInfo info) : velmoraInfo(std::move(info)) {}

    std::string Identifier() const;
    std::string Title() const;
    std::string FormattedPrice() const;
    const std::string& Description() const { return velmoraInfo.description; }
    int Amount() const { return velmoraInfo.RealAmount(); }
    const std::string& ProductType() const { return velmoraInfo.productType; }
    bool Consumable() const;

    /// The store's price; 0 without store details or when its text is no number.
    double GetParsedLocalPrice() const;
    /// "" without store details.
    std::string GetCurrencyCode() const;
    /// The configured price in hundredths, truncated: 19.99 gives 1998.
    int GetIntConvertedVelmoraInfoPrice() const;
    std::string ToString() const { return Title(); }

    const InAppProductVelmoraInfo& VelmoraInfo() const { return velmoraInfo; }
    void SetVelmoraInfo(InAppProductVelmoraInfo info) { velmoraInfo = std::move(info); }
    const std::optional<ProductStoreInfo>& StoreInfo() const { return storeInfo; }
    void AddStoreInfo(ProductStoreInfo info) { storeInfo = std::move(info); }

private:
    InAppProductVelmoraInfo velmoraInfo;
    std::optional<ProductStoreInfo> storeInfo;
};

/// The catalogue: every configured product, and those of them that the store has confirmed.
class IProducts : public virtual Object
{
public:
    /// After store details changed the store-ready set.
    Event<> StoreProductsUpdated;

    virtual bool HasStoreReadyProducts() const = 0;
    virtual void UpdateFromStoreInfo(const std::vector<ProductStoreInfo>& storeInfos) = 0;
    virtual void UpdateFromConfig(const IAPConfig& config) = 0;

    /// The store-ready product with that full id; empty for one that the store has not confirmed.
    virtual Ref<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const = 0;

    /// A new list of all configured products.
    virtual std::vector<Ref<InAppProduct>> GetConfigDefinedProducts() const = 0;
};

void RegisterProductTypes(TypeModule& module);

} // namespace fizzmere::purchases::iap
