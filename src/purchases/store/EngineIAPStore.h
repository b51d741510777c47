#pragma once

#include "purchases/store/StoreContracts.h"

// The store's adapter over the phone's purchasing package.

namespace fizzmere::purchases::iap {

class IEngineIAPService;
class IIAPLogger;
class IProducts;

/// Keeps the app's resume handling from counting the return from the store's dialog as a return to the foreground.
class ISessionHandler : public virtual Object
{
public:
    virtual void IgnoreNextResume() = 0;
};

class AndroidSessionHandler final : public ISessionHandler
{
public:
    void IgnoreNextResume() override;
};

class NullSessionHandler final : public ISessionHandler
{
public:
    void IgnoreNextResume() override {}
};

class EngineIAPStoreInitializer final : public IStoreInitializer
{
public:
    EngineIAPStoreInitializer(Ref<IEngineIAPService> iapEngineIAPService, Ref<IProducts> products,
                              Ref<IIAPLogger> iapLogger);

    /// The time-out runs in frame time from the moment the online services have started, which has no limit.
    Routine WaitForStoreInitialization(float timeoutSeconds, Ref<EnumeratorResult<Result>> result) override;

private:
    static Routine InitializeServices();

    Ref<IEngineIAPService> iapEngineIAPService;
    Ref<IProducts> products;
    Ref<IIAPLogger> iapLogger;
};

/// Every product that the store knows, whatever was expected: matching them is the catalogue's work.
class EngineIAPStoreProductsRequest final : public IStoreProductsRequest
{
public:
    EngineIAPStoreProductsRequest(Ref<IEngineIAPService> engineIAPService, Ref<IProducts> products);

    Routine Execute(std::vector<std::string> expectedProductIds,
                    Ref<EnumeratorResult<RequestProductsResult>> result) override;

private:
    Ref<IEngineIAPService> engineIAPService;
    Ref<IProducts> products;
};

/// Waits, without a limit, for the store to settle the session's product.
class EngineIAPStorePurchaseRequest final : public IStorePurchaseRequest
{
public:
    EngineIAPStorePurchaseRequest(Ref<IEngineIAPService> engineIAPService, Ref<IIAPLogger> logger,
                                  Ref<ISessionHandler> sessionHandler);

    Routine Execute(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result) override;

private:
    Ref<IEngineIAPService> engineIAPService;
    Ref<IIAPLogger> logger;
    Ref<ISessionHandler> sessionHandler;
};

class EngineIAPStoreRequestFactory final : public IStoreRequestFactory
{
public:
    EngineIAPStoreRequestFactory(Ref<IEngineIAPService> engineIAPService, Ref<IProducts> products,
                                 Ref<IIAPLogger> logger);

    Ref<IStoreProductsRequest> CreateProductsRequest() override;
    Ref<IStorePurchaseRequest> CreatePurchaseRequest() override;

private:
    static Ref<ISessionHandler> GetSessionHandler();

    Ref<IEngineIAPService> engineIAPService;
    Ref<IProducts> products;
    Ref<IIAPLogger> logger;
};

/// Reports every success of the store, stamped with the active session id. It attaches before any purchase request,
/// so it hears an in-flow success first.
class EngineIapStoreEventListener final : public IStoreEventListener
{
public:
    EngineIapStoreEventListener(Ref<IEngineIAPService> service, Ref<IActiveSessionId> activeSessionId);

private:
    void PurchaseSucceeded(const Ref<ITransactionData>& transaction);

    Ref<IEngineIAPService> service;
    Ref<IActiveSessionId> activeSessionId;
};

} // namespace fizzmere::purchases::iap
