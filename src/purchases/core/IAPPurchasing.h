#pragma once

#include "purchases/core/PurchaseHandlers.h"
#include "purchases/core/PurchasePriceFormatter.h"
#include "purchases/store/ActivePurchaseContracts.h"

// Buying with real money, with a record of each purchase written before the store is asked.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::purchases {

class AnalyticsReporter;
class IGameItemsDistributor;

namespace iap {
class IProducts;
class IPurchaseFlowFactory;
} // namespace iap

/// One store purchase that the game wrote down before it asked the store.
struct SerializablePurchase
{
    bool operator==(const SerializablePurchase& other) const
    {
        return analyticsTag == other.analyticsTag && iapIdentifier == other.iapIdentifier &&
               gameItems.items == other.gameItems.items;
    }

    std::string analyticsTag;
    /// With the app's prefix.
    std::string iapIdentifier;
    GameItemsPackage gameItems;
};

struct SerializablePurchases
{
    std::vector<SerializablePurchase> iapPurchases;
};

/// What each store purchase will grant, from before the store is asked until its goods are given.
class IPersistedPendingIapPurchases : public virtual Object
{
public:
    virtual void Add(const SerializablePurchase& purchase) = 0;
    virtual void Remove(const SerializablePurchase& purchase) = 0;
    /// The first one for the product.
    virtual std::optional<SerializablePurchase> Get(const std::string& iapIdentifier) const = 0;
};

/// Each change saves the whole record; the preferences reach the disk on their own schedule, or when the store
/// writes them at once.
class PersistedPendingDeferredIapPurchases final : public IPersistedPendingIapPurchases
{
public:
    explicit PersistedPendingDeferredIapPurchases(Ref<runtime::ILocalStorageObject<SerializablePurchases>> storage);

    void Add(const SerializablePurchase& purchase) override;
    void Remove(const SerializablePurchase& purchase) override;
    std::optional<SerializablePurchase> Get(const std::string& iapIdentifier) const override;

private:
    Ref<runtime::ILocalStorageObject<SerializablePurchases>> storage;
    SerializablePurchases record;
};

/// The store purchases whose goods came by the deferred path. Nothing in the game removes them.
class ICompletedDeferredPurchases : public virtual Object
{
public:
    virtual void Add(const SerializablePurchase& purchase) = 0;
    virtual std::vector<SerializablePurchase> GetCompletedDeferredIapPurchases() const = 0;
    virtual void Remove(const SerializablePurchase& purchase) = 0;
    virtual void RemoveAll() = 0;
};

class PersistedCompletedDeferredPurchases final : public ICompletedDeferredPurchases
{
public:
    explicit PersistedCompletedDeferredPurchases(Ref<runtime::ILocalStorageObject<SerializablePurchases>> storage);

    void Add(const SerializablePurchase& purchase) override;
    std::vector<SerializablePurchase> GetCompletedDeferredIapPurchases() const override;
    void Remove(const SerializablePurchase& purchase) override;
    void RemoveAll() override;

private:
    Ref<runtime::ILocalStorageObject<SerializablePurchases>> storage;
    SerializablePurchases record;
};

/// Pays for an IAPPurchase through the store's purchase flow, after writing down what it will grant.
class IAPPurchaseHandler final : public IPurchaseHandler
{
public:
    IAPPurchaseHandler(Ref<iap::IProducts> products, Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory,
                       Ref<IPersistedPendingIapPurchases> pendingPurchases);

    const Type& PurchaseType() const override;
    Routine Purchase(std::string economyChangeId, Ref<purchases::Purchase> purchase, std::string analyticsTag,
                     Ref<EnumeratorResult<CompletedPurchaseResult>> result) override;

private:
    Ref<iap::IProducts> products;
    Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory;
    Ref<IPersistedPendingIapPurchases> pendingPurchases;
};

/// Gives the goods of a store purchase that arrives after its routine, from the pending record of its product.
class DeferredIapPurchases final : public iap::IDeferredPurchaseObserver
{
public:
    DeferredIapPurchases(Ref<IPersistedPendingIapPurchases> pendingPurchases,
                         Ref<ICompletedDeferredPurchases> completedPurchases, Ref<IGameItemsDistributor> distributor,
                         Ref<AnalyticsReporter> analyticsReporter);

    bool CanHandlePurchase(const iap::PurchaseEventData& data) override;
    void GivePurchaseRewards(const iap::PurchaseEventData& data) override;

private:
    Ref<IPersistedPendingIapPurchases> pendingPurchases;
    Ref<ICompletedDeferredPurchases> completedPurchases;
    Ref<IGameItemsDistributor> distributor;
    Ref<AnalyticsReporter> analyticsReporter;
};

class IAPPurchasePriceFormatterSource final : public IPurchasePriceFormatterSource
{
public:
    explicit IAPPurchasePriceFormatterSource(Ref<iap::IProducts> products) : products(std::move(products)) {}

    const Type& PurchaseType() const override;
    /// "-" for a product that the store has not confirmed.
    std::string GetFormattedPrice(const Purchase& purchase) const override;
    float GetPrice(const Purchase& purchase) const override;

private:
    Ref<iap::InAppProduct> ProductOf(const Purchase& purchase) const;

    Ref<iap::IProducts> products;
};

/// Registers the store purchases with the shop and the deferred purchases; publishes ICompletedDeferredPurchases.
foundation::SystemBuilder IAPPurchasingSystemBuilder();

void RegisterIAPPurchasingTypes(TypeModule& module);

} // namespace fizzmere::purchases
