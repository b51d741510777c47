/*
 * Builds the platform side of the store around a single service object. The request factory, event
 * listener and initializer all get that same service, then travel together in one
 * PlatformSpecifics.
 */
#include "purchases/store/PlatformSpecificsFactory.h"

#include "purchases/store/EngineIAPService.h"
#include "purchases/store/EngineIAPStore.h"

namespace fizzmere::purchases::iap {

Ref<IPlatformSpecifics> PlatformSpecificsFactory::CreateSpecifics(Ref<IIAPLogger> logger, Ref<IProducts> products,
                                                                  Ref<IActiveSessionId> activeSessionId,
                                                                  Ref<IActivePurchases> /*activePurchases*/)
{
    const auto service = New<EngineIAPService>(logger);
    const auto requestFactory = New<EngineIAPStoreRequestFactory>(service, products, logger);
    const auto eventListener = New<EngineIapStoreEventListener>(service, std::move(activeSessionId));
    // The last user of products and logger, hence the moves here. Moved any earlier, they would
    // reach the request factory empty.
    const auto initializer = New<EngineIAPStoreInitializer>(service, std::move(products), std::move(logger));
    return New<PlatformSpecifics>(GetAnalyticsIdentifier(), requestFactory, eventListener, initializer);
}

std::string PlatformSpecificsFactory::GetAnalyticsIdentifier()
{
    return "google";
}

} // namespace fizzmere::purchases::iap
