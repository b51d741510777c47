#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "purchases/store/PurchaseResults.h"

#include <optional>
#include <string>
#include <vector>

// What the store needs of the platform's store, and what it offers the game.

namespace fizzmere::purchases::iap {

class InAppProduct;
class IUser;

/// One purchase: every analytics event of it carries its id.
class IPurchaseSession : public virtual Object
{
public:
    virtual const std::string& Id() const = 0;
    virtual const Ref<InAppProduct>& Product() const = 0;
};

/// The running purchase's session id, written by the store and stamped by its listener on every success.
class IActiveSessionId : public virtual Object
{
public:
    /// "" while none is set.
    virtual std::string SessionId() const = 0;
    /// None clears it.
    virtual void Set(std::optional<std::string> id) = 0;
};

class ActiveSessionId final : public IActiveSessionId
{
public:
    std::string SessionId() const override { return sessionId.value_or(""); }
    void Set(std::optional<std::string> id) override { sessionId = std::move(id); }

private:
    std::optional<std::string> sessionId;
};

/// Starts or joins the platform store's initialization.
class IStoreInitializer : public virtual Object
{
public:
    /// Ends with success once the store is ready, or with an error text at the latest about `timeoutSeconds` after
    /// the store's own initialization was started. Once ready, a later call succeeds at once.
    virtual Routine WaitForStoreInitialization(float timeoutSeconds, Ref<EnumeratorResult<Result>> result) = 0;
};

/// Each request serves one Execute.
class IStoreProductsRequest : public virtual Object
{
public:
    virtual Routine Execute(std::vector<std::string> expectedProductIds,
                            Ref<EnumeratorResult<RequestProductsResult>> result) = 0;
};

class IStorePurchaseRequest : public virtual Object
{
public:
    /// Ends when the store reports the outcome, however long that takes: Succeeded with the session's id and the
    /// transaction, or Failed, Cancelled or AnotherPurchaseInProgress with the store's reason.
    virtual Routine Execute(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result) = 0;
};

class IStoreRequestFactory : public virtual Object
{
public:
    virtual Ref<IStoreProductsRequest> CreateProductsRequest() = 0;
    virtual Ref<IStorePurchaseRequest> CreatePurchaseRequest() = 0;
};

/// Hears every successful transaction that the platform store reports, asked for or not, with the active session id
/// of that moment, status Succeeded and economy change id "".
class IStoreEventListener : public virtual Object
{
public:
    Event<const PurchaseEventData&> PurchaseSucceededEvent;
};

/// A count-down on the wall clock.
class ITimeout : public virtual Object
{
public:
    virtual void CountDownSeconds(float seconds) = 0;
    virtual bool TimedOut() const = 0;
};

/// The platform store's side, as one build composes it.
class IPlatformSpecifics : public virtual Object
{
public:
    /// The store's name in transaction events.
    virtual const std::string& AnalyticsId() const = 0;
    virtual const Ref<IStoreRequestFactory>& StoreRequestFactory() const = 0;
    virtual const Ref<IStoreEventListener>& StoreEventListener() const = 0;
    virtual const Ref<IStoreInitializer>& StoreInitializer() const = 0;
};

class PlatformSpecifics final : public IPlatformSpecifics
{
public:
    PlatformSpecifics(std::string analyticsId, Ref<IStoreRequestFactory> requestFactory,
                      Ref<IStoreEventListener> eventListener, Ref<IStoreInitializer> initializer)
        : analyticsId(std::move(analyticsId)),
          requestFactory(std::move(requestFactory)),
          eventListener(std::move(eventListener)),
          initializer(std::move(initializer))
    {}

    const std::string& AnalyticsId() const override { return analyticsId; }
    const Ref<IStoreRequestFactory>& StoreRequestFactory() const override { return requestFactory; }
    const Ref<IStoreEventListener>& StoreEventListener() const override { return eventListener; }
    const Ref<IStoreInitializer>& StoreInitializer() const override { return initializer; }

private:
    std::string analyticsId;
    Ref<IStoreRequestFactory> requestFactory;
    Ref<IStoreEventListener> eventListener;
    Ref<IStoreInitializer> initializer;
};

/// Sells the products of the platform's store, one purchase at a time.
class IStore : public virtual Object
{
public:
    Event<const SucceededPurchase&> PurchaseSucceededEvent;

    /// While a purchase routine of this store runs.
    virtual bool IsSessionActive() const = 0;
    virtual const Ref<IUser>& User() const = 0;

    virtual Routine Purchase(Ref<InAppProduct> product, Ref<EnumeratorResult<PurchaseResult>> result,
                             std::string economyChangeId) = 0;

    /// Refreshes the catalogue from the platform store.
    virtual Routine UpdateStoreProducts(Ref<EnumeratorResult<Result>> result) = 0;
};

} // namespace fizzmere::purchases::iap
