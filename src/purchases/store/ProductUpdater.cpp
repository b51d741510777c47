/*
 * Fetches store details for the configured products and repeats this when the configuration
 * changes. ProductUpdater runs one request at a time, guarded by a flag, and writes the answer
 * into the shared catalogue before raising its event. A caller that needs products can wait for
 * them with a time limit, joining a request already under way. ConfigProductUpdater reloads the
 * catalogue on a configuration update and then asks through the store, retrying on failure.
 */
#include "purchases/store/ProductUpdater.h"

#include "foundation/fibers/FiberCtrl.h"
#include "purchases/store/IAPLogger.h"
#include "runtime/configuration/ConfigurationRepository.h"

namespace fizzmere::purchases::iap {

namespace {

constexpr const char* TimedOutError = "Timed out. Failed to request product data from In App Purchase provider.";

} // namespace

ProductUpdater::ProductUpdater(Ref<IStoreRequestFactory> requestFactory, Ref<IProducts> products, Ref<ITimeout> timeout,
                               Ref<IIAPLogger> logger)
    : requestFactory(std::move(requestFactory)),
      products(std::move(products)),
      timeout(std::move(timeout)),
      logger(std::move(logger))
{}

Routine ProductUpdater::UpdateProducts(Ref<EnumeratorResult<Result>> result)
{
    if (inProgress)
    {
        logger->Log("[ProductUpdater::UpdateProducts] Is already in progress of updating products => Break.");
        result->value = {.succeeded = false, .error = "Is already in progress of updating products."};
        co_return;
    }
    inProgress = true;
    // Registered only after the check above, so a refused call cannot clear the flag of the
    // running one. As an exit handler it also covers a failed request and a fiber ended early; a
    // flag left set would refuse all later updates.
    co_yield Fiber::OnExit{[this] { inProgress = false; }};

    std::vector<std::string> expectedProductIds;
    for (const Ref<InAppProduct>& product : products->GetConfigDefinedProducts())
        expectedProductIds.push_back(product->Identifier());

    const auto received = New<EnumeratorResult<RequestProductsResult>>();
    co_yield requestFactory->CreateProductsRequest()->Execute(std::move(expectedProductIds), received);
    if (!received->value.succeeded)
    {
        result->value = {.succeeded = false, .error = received->value.error};
        co_return;
    }
    // The catalogue is filled before the event is raised, so listeners already find the new
    // details in it.
    products->UpdateFromStoreInfo(received->value.storeProductsReceived);
    result->value = {.succeeded = true, .error = ""};
    StoreProductsUpdated.Raise();
}

// Success is judged by the catalogue, not by the request's own result. Products that are already
// there give success at once, without a request.
Routine ProductUpdater::EnsureStoreProductsIsReceived(float maxWaitTime, Ref<EnumeratorResult<Result>> result)
{
    if (!products->HasStoreReadyProducts())
    {
        // An update that is already running, such as the first one after the start, is waited for as well.
        if (!inProgress)
            FiberCtrl::Pool().Run(UpdateProducts(New<EnumeratorResult<Result>>()), true);
        // The request runs in its own fiber, so running out of time ends just this wait, and a
        // late answer can still fill the catalogue. The loop also ends as soon as inProgress is
        // false: with a limit of 10 seconds and a request that fails after 1, the caller gets
        // TimedOutError after about 1. For the same reason the update must have set the flag
        // before the loop is reached.
        timeout->CountDownSeconds(maxWaitTime);
        while (!timeout->TimedOut() && inProgress)
            co_yield NextFrame;
    }
    if (products->HasStoreReadyProducts())
        result->value = {.succeeded = true, .error = ""};
    else
        result->value = {.succeeded = false, .error = TimedOutError};
}

ConfigProductUpdater::ConfigProductUpdater(Ref<runtime::IConfigurationManager> configurationManager, Ref<IStore> store,
                                           Ref<IProducts> products, Ref<ITimeout> timeout)
    : configurationManager(std::move(configurationManager)),
      store(std::move(store)),
      products(std::move(products)),
      timeout(std::move(timeout)),
      updateFiber(New<Fiber>())
{
    // The parameter of the same name has been moved from, so the subscription must go through the
    // member.
    this->configurationManager->ConfigurationUpdated.Subscribe(this, &ConfigProductUpdater::OnConfigurationUpdated);
}

ConfigProductUpdater::~ConfigProductUpdater() = default;

void ConfigProductUpdater::OnConfigurationUpdated()
{
    if (const auto config = configurationManager->GetConfig<IAPConfig>())
        products->UpdateFromConfig(*config);
    // One refresh at a time: an update that arrives during a refresh changes the catalogue but
    // starts no second fiber.
    if (updateFiber->IsTerminated())
        updateFiber->Start(UpdateStoreProducts());
}

Routine ConfigProductUpdater::UpdateStoreProducts()
{
    for (int attempt = 1; attempt <= RETRIES; ++attempt)
    {
        const auto result = New<EnumeratorResult<Result>>();
        co_yield store->UpdateStoreProducts(result);
        if (result->value.succeeded)
            co_return;
        // The pause follows the last attempt too: three failures take 3 x 2 = 6 seconds of pauses
        // plus the requests.
        timeout->CountDownSeconds(SECONDS_BETWEEN_TRIES);
        while (!timeout->TimedOut())
            co_yield NextFrame;
    }
}

} // namespace fizzmere::purchases::iap
