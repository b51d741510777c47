/*
 * Declares the store that the game buys through, and the session object that identifies a
 * purchase. Store holds the collaborators for the single steps and passes the session to the
 * purchaser, which sees it as IPurchaseSession. Both of its routines deliver their outcome through
 * the result holder that the caller supplies.
 */
#pragma once

#include "purchases/store/StoreContracts.h"

// The app store, through which real-money products are bought one at a time.

namespace fizzmere::purchases::iap {

class IActivePurchaseCompletedNotifier;
class IActivePurchases;
class IAnalyticsReporter;
class IProductUpdater;
class IPurchaser;

// Id and product are set in the constructor and have no setter, so events logged at the start and
// at the end of a purchase agree.
class PurchaseSession final : public IPurchaseSession
{
public:
    /// With a new random id.
    explicit PurchaseSession(Ref<InAppProduct> product);

    const std::string& Id() const override { return id; }
    const Ref<InAppProduct>& Product() const override { return product; }

private:
    std::string id;
    Ref<InAppProduct> product;
};

/// One purchase at a time: the session exists exactly while a purchase routine runs.
class Store final : public IStore
{
public:
    /// For the store's initialization and for the catalogue, each.
    static constexpr float MAX_WAIT_TIME = 15.0f;

    Store(Ref<IStoreInitializer> initializer, Ref<IPurchaser> purchaser, Ref<IProductUpdater> productUpdater,
          Ref<IUser> user, Ref<IAnalyticsReporter> analytics, Ref<IActivePurchases> activePurchases,
          Ref<IActivePurchaseCompletedNotifier> purchaseCompletedNotifier, Ref<IActiveSessionId> activeSessionId);

    bool IsSessionActive() const override { return session != nullptr; }
    const Ref<IUser>& User() const override { return user; }

    // A call during another purchase ends at once with AnotherPurchaseInProgress and an empty
    // session id. The economy change id is used just for the unvalidated-purchase event of a
    // success.
    Routine Purchase(Ref<InAppProduct> product, Ref<EnumeratorResult<PurchaseResult>> result,
                     std::string economyChangeId) override;
    Routine UpdateStoreProducts(Ref<EnumeratorResult<Result>> result) override;

private:
    // Needs an open session, from which it takes the id and the product.
    void SetFailedPurchaseResult(const Ref<EnumeratorResult<PurchaseResult>>& result, const std::string& error);
    // `wasActive` tells whether the product was active before this purchase added it.
    void CompletePurchase(const Ref<InAppProduct>& product, const PurchaseResult& result,
                          const std::string& economyChangeId, bool wasActive);
    void MarkAsPayingUserIfSucceeded(PurchaseStatus status);
    void EmitPurchaseSucceededEvent(const Ref<InAppProduct>& product, const PurchaseResult& result);

    Ref<IStoreInitializer> initializer;
    Ref<IPurchaser> purchaser;
    Ref<IProductUpdater> productUpdater;
    Ref<IUser> user;
    Ref<IAnalyticsReporter> analytics;
    Ref<IActivePurchases> activePurchases;
    Ref<IActivePurchaseCompletedNotifier> purchaseCompletedNotifier;
    Ref<IActiveSessionId> activeSessionId;
    // Null between purchases. This is the lock as well as the data, so it must be reset on every
    // way out of Purchase.
    Ref<PurchaseSession> session;
};

} // namespace fizzmere::purchases::iap
