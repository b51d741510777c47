#pragma once

#include "purchases/store/ActivePurchaseContracts.h"

#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::purchases::iap {

class IAnalyticsReporter;
class IProductUpdater;
class IPurchaser;
class IStoreEventListener;
class IUser;

/// The saved record of the active purchases.
struct CurrentActivePurchases
{
    /// Without duplicates, in the order they were added.
    std::vector<std::string> purchases;
};

/// The record in memory is the truth; each change is saved at once.
class ActivePurchases final : public IActivePurchases
{
public:
    explicit ActivePurchases(Ref<runtime::ILocalStorageObject<CurrentActivePurchases>> localStorage);

    void Add(const std::string& identifier) override;
    void Remove(const std::string& identifier) override;
    bool HasActivePurchase(const std::string& identifier) const override;

private:
    Ref<runtime::ILocalStorageObject<CurrentActivePurchases>> localStorage;
    CurrentActivePurchases record;
};

class ActivePurchaseCompletedNotifier final : public IActivePurchaseCompletedNotifier
{
public:
    int ObserverCount() const override { return static_cast<int>(observers.size()); }
    void Register(Ref<IActivePurchaseCompletedObserver> observer) override;
    void NotifyAll(const Ref<InAppProduct>& product, const PurchaseResult& result) override;

private:
    std::vector<Ref<IActivePurchaseCompletedObserver>> observers;
};

/// Hands on the store's successes of active products once the boot has completed, the catalogue has been updated and
/// no purchase runs; until then it queues them, in memory only. Each one that it drops, or that a completed purchase
/// settles, goes to the DeliveredTransactions so that the store forgets it.
class DeferredPurchaseScheduler final : public IDeferredPurchaseScheduler, public IActivePurchaseCompletedObserver
{
public:
    DeferredPurchaseScheduler(Ref<IPurchaser> purchaser, Ref<IStoreEventListener> storeEventListener,
                              Ref<IAnalyticsReporter> analytics,
                              Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                              Ref<IActivePurchaseCompletedNotifier> purchaseCompletedNotifier,
                              Ref<IActivePurchases> activePurchases, Ref<IProductUpdater> productUpdater);
    ~DeferredPurchaseScheduler() override;

    void PurchaseSucceeded(const PurchaseEventData& data) override;
    void OnActivePurchaseCompleted(const PurchaseEventData& data) override;

private:
    void OnBootedCompleted();
    void OnStoreProductsUpdated();
    void ProcessUnprocessedPurchases();
    void SendDeferredPurchaseReady(const PurchaseEventData& data);

    Ref<IPurchaser> purchaser;
    Ref<IStoreEventListener> storeEventListener;
    Ref<IAnalyticsReporter> analytics;
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    Ref<IActivePurchases> activePurchases;
    std::vector<PurchaseEventData> unprocessedPurchases;
    bool bootCompleted = false;
    bool productsUpdated = false;
};

/// Lets the observers hand out what the scheduler hands on, and marks the player as paying once they have.
class DeferredPurchaseNotifier final : public IDeferredPurchaseNotifier
{
public:
    DeferredPurchaseNotifier(Ref<IDeferredPurchaseScheduler> scheduler,
                             Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                             Ref<IActivePurchases> activePurchases, Ref<IAnalyticsReporter> analytics, Ref<IUser> user);

    void Register(Ref<IDeferredPurchaseObserver> observer) override;

private:
    void NotifyAllObservers(const PurchaseEventData& data);
    void OnBootedCompleted();

    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    Ref<IActivePurchases> activePurchases;
    Ref<IAnalyticsReporter> analytics;
    Ref<IUser> user;
    std::vector<Ref<IDeferredPurchaseObserver>> observers;
};

void RegisterDeferredPurchaseTypes(TypeModule& module);

} // namespace fizzmere::purchases::iap
