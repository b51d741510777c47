#pragma once

#include "purchases/store/InAppProduct.h"
#include "purchases/store/StoreContracts.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::runtime {
class IConfigurationManager;
}

namespace fizzmere::purchases::iap {

class IIAPLogger;

/// Asks the platform store for the details of the configured products.
class IProductUpdater : public virtual Object
{
public:
    /// After every products request that succeeded, also when it matched nothing.
    Event<> StoreProductsUpdated;

    /// One products request; refused while another runs.
    virtual Routine UpdateProducts(Ref<EnumeratorResult<Result>> result) = 0;

    /// Makes sure that store products are present, waiting at most `maxWaitTime` seconds, also for an update that
    /// is already running.
    virtual Routine EnsureStoreProductsIsReceived(float maxWaitTime, Ref<EnumeratorResult<Result>> result) = 0;
};

class ProductUpdater final : public IProductUpdater
{
public:
    ProductUpdater(Ref<IStoreRequestFactory> requestFactory, Ref<IProducts> products, Ref<ITimeout> timeout,
                   Ref<IIAPLogger> logger);

    Routine UpdateProducts(Ref<EnumeratorResult<Result>> result) override;
    Routine EnsureStoreProductsIsReceived(float maxWaitTime, Ref<EnumeratorResult<Result>> result) override;

    bool InProgress() const { return inProgress; }

private:
    Ref<IStoreRequestFactory> requestFactory;
    Ref<IProducts> products;
    Ref<ITimeout> timeout;
    Ref<IIAPLogger> logger;
    bool inProgress = false;
};

/// Reloads the configured products after each configuration update, then refreshes their store details.
class ConfigProductUpdater final : public Object
{
public:
    static constexpr int RETRIES = 3;
    static constexpr float SECONDS_BETWEEN_TRIES = 2.0f;

    ConfigProductUpdater(Ref<runtime::IConfigurationManager> configurationManager, Ref<IStore> store,
                         Ref<IProducts> products, Ref<ITimeout> timeout);
    ~ConfigProductUpdater() override;

    void OnConfigurationUpdated();

private:
    Routine UpdateStoreProducts();

    Ref<runtime::IConfigurationManager> configurationManager;
    Ref<IStore> store;
    Ref<IProducts> products;
    Ref<ITimeout> timeout;
    Ref<Fiber> updateFiber;
};

} // namespace fizzmere::purchases::iap
