/*
 * Turns the event-driven IEngineIAPService into coroutines that a caller can wait on. The
 * initializer and the purchase request follow the same order: subscribe to the success and failure
 * events, register the unsubscribing, make the call on the service, then look once per frame at a
 * shared optional that the handlers fill. The products request only narrows the configured
 * products and lets the service do the waiting. The listener hears the same success event
 * independently of any request and passes it on with the active session id. The factory hands one
 * service to all its requests, since the events of another instance would not reach them.
 */
#include "purchases/store/EngineIAPStore.h"

#include "device/activity/ActivityManager.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "platform/store/PurchasingPackage.h"
#include "purchases/store/EngineIAPService.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/InAppProduct.h"
#include "runtime/logging/Log.h"

#include <algorithm>
#include <memory>

namespace fizzmere::purchases::iap {

void AndroidSessionHandler::IgnoreNextResume()
{
    device::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
}

EngineIAPStoreInitializer::EngineIAPStoreInitializer(Ref<IEngineIAPService> iapEngineIAPService,
                                                     Ref<IProducts> products, Ref<IIAPLogger> iapLogger)
    : iapEngineIAPService(std::move(iapEngineIAPService)),
      products(std::move(products)),
      iapLogger(std::move(iapLogger))
{}

Routine EngineIAPStoreInitializer::InitializeServices()
{
    // Any end counts, a failed one too.
    platform::PurchasingPackage().StartServices();
    // The condition is tested before the first wait, so no frame is spent when the services are
    // already up.
    while (!platform::PurchasingPackage().HaveServicesStarted())
        co_yield NextFrame;
}

// The result is written only near the end, from the report of one of the two handlers or from the
// time-out. A failure is an ordinary Result with false and a message.
Routine EngineIAPStoreInitializer::WaitForStoreInitialization(float timeoutSeconds,
                                                              Ref<EnumeratorResult<Result>> result)
{
    iapLogger->Log("[EngineIAP::WaitForStoreInitialization] Waiting for Engine IAP initialization.");
    // An empty optional means that nothing has been reported yet. The handlers hold it by shared
    // pointer and so don't depend on this coroutine's locals.
    const auto reported = std::make_shared<std::optional<Result>>();
    co_yield InitializeServices();

    const Ref<IIAPLogger> logger = iapLogger;
    // Both subscriptions come before InitializeStore, because a report raised inside that call
    // would otherwise be missed and the wait would run into the time-out.
    const EventToken succeeded = iapEngineIAPService->OnInitializationSucceededEvent.Subscribe(
        [reported, logger](const Ref<InitializationSucceededResult>& success) {
            logger->Log("[EngineIAP::WaitForStoreInitialization] Engine IAP initialized successfully.");
            *reported = ToIResult(success);
        });
    const EventToken failed = iapEngineIAPService->OnInitializationFailedEvent.Subscribe(
        [reported, logger](const Ref<InitializationFailedResult>& failure) {
            logger->Error("[EngineIAP::WaitForStoreInitialization] Engine IAP initialization failed: " +
                          failure->errorMessage);
            *reported = Result{false, failure->errorMessage};
        });
    // The cleanup holds its own reference to the service, which keeps it alive until both tokens
    // are given back. Without it, the handlers of a finished run would still log the reports of a
    // later one.
    co_yield Fiber::OnExit{[service = iapEngineIAPService, succeeded, failed] {
        service->OnInitializationSucceededEvent.Unsubscribe(succeeded);
        service->OnInitializationFailedEvent.Unsubscribe(failed);
    }};
    iapEngineIAPService->InitializeStore(products->GetConfigDefinedProducts());

    // A report made during InitializeStore ends the loop before any frame passes, and a time-out
    // of 0 or less never enters it. The frame's time is taken off after the wait: with 1 second
    // and frames of 0.4, remaining goes 1, 0.6, 0.2, -0.2, which makes three frames.
    for (float remaining = timeoutSeconds; !*reported && remaining > 0; remaining -= Time::DeltaTime())
        co_yield NextFrame;
    if (!*reported)
    {
        iapLogger->Error("[EngineIAP::WaitForStoreInitialization] Initialization timed out.");
        result->value = Result{false, "Initialization timed out."};
        // A report in this frame still counts.
        co_yield NextFrame;
    }
    // A report that arrived in the extra frame replaces the time-out result written above, so a
    // late success is returned as a success.
    if (*reported)
        result->value = **reported;
}

EngineIAPStoreProductsRequest::EngineIAPStoreProductsRequest(Ref<IEngineIAPService> engineIAPService,
                                                             Ref<IProducts> products)
    : engineIAPService(std::move(engineIAPService)), products(std::move(products))
{}

// Keeps the configured products whose full identifier is among the expected ids. An expected id
// that is not configured is dropped without a message, and an empty list asks the service for no
// products. The result object is handed on, so UpdateProducts is what fills it.
Routine EngineIAPStoreProductsRequest::Execute(std::vector<std::string> expectedProductIds,
                                               Ref<EnumeratorResult<RequestProductsResult>> result)
{
    std::vector<Ref<InAppProduct>> expected;
    for (const Ref<InAppProduct>& product : products->GetConfigDefinedProducts())
        if (std::ranges::find(expectedProductIds, product->Identifier()) != expectedProductIds.end())
            expected.push_back(product);
    co_yield engineIAPService->UpdateProducts(std::move(expected), result);
}

EngineIAPStorePurchaseRequest::EngineIAPStorePurchaseRequest(Ref<IEngineIAPService> engineIAPService,
                                                             Ref<IIAPLogger> logger,
                                                             Ref<ISessionHandler> sessionHandler)
    : engineIAPService(std::move(engineIAPService)),
      logger(std::move(logger)),
      sessionHandler(std::move(sessionHandler))
{}

// Starts the purchase of the session's product and ends with the first outcome that it finds on a
// frame check. Both kinds of outcome carry this session's id, taken at the start.
Routine EngineIAPStorePurchaseRequest::Execute(Ref<IPurchaseSession> session,
                                               Ref<EnumeratorResult<PurchaseResult>> result)
{
    const std::string productId = session->Product()->Identifier();
    const std::string sessionId = session->Id();
    logger->Log("[EngineIAP::EngineIAPStorePurchaseRequest::Execute] " + productId);
    const auto outcome = std::make_shared<std::optional<PurchaseResult>>();

    // Another product's delivery is not this purchase's outcome: it takes the deferred path.
    const EventToken succeeded = engineIAPService->OnPurchaseSucceededEvent.Subscribe(
        [outcome, productId, sessionId](const Ref<ITransactionData>& transaction) {
            if (transaction->ProductId() != productId)
                return;
            runtime::Log::Info(InAppPurchaseCategory, "[EngineIAP::EngineIAPStorePurchaseRequest::PurchaseSucceeded] " +
                                                          productId + " - " + sessionId);
            *outcome = PurchaseResult{PurchaseStatus::Succeeded, "", sessionId, transaction};
        });
    // A failure carries an EmptyTransactionData object instead of leaving the transaction unset.
    const EventToken failed =
        engineIAPService->OnPurchaseFailedEvent.Subscribe([outcome, sessionId](const PurchaseFailResult& failure) {
            *outcome = PurchaseResult{failure.status, failure.message, sessionId, New<EmptyTransactionData>()};
        });
    // Registered before the purchase starts, so that the handlers, which write this session's id,
    // don't stay attached for the next purchase.
    co_yield Fiber::OnExit{[service = engineIAPService, succeeded, failed] {
        service->OnPurchaseSucceededEvent.Unsubscribe(succeeded);
        service->OnPurchaseFailedEvent.Unsubscribe(failed);
    }};

    // This has to come before Purchase, so that it is already in place when the app returns from
    // the store's dialog.
    sessionHandler->IgnoreNextResume();
    engineIAPService->Purchase(session->Product());
    // An outcome raised inside Purchase is seen here at once, without waiting a frame.
    while (!*outcome)
        co_yield NextFrame;
    result->value = **outcome;
}

EngineIAPStoreRequestFactory::EngineIAPStoreRequestFactory(Ref<IEngineIAPService> engineIAPService,
                                                           Ref<IProducts> products, Ref<IIAPLogger> logger)
    : engineIAPService(std::move(engineIAPService)), products(std::move(products)), logger(std::move(logger))
{}

Ref<IStoreProductsRequest> EngineIAPStoreRequestFactory::CreateProductsRequest()
{
    return New<EngineIAPStoreProductsRequest>(engineIAPService, products);
}

Ref<IStorePurchaseRequest> EngineIAPStoreRequestFactory::CreatePurchaseRequest()
{
    return New<EngineIAPStorePurchaseRequest>(engineIAPService, logger, GetSessionHandler());
}

// The one place that picks the session handler's type; each purchase request gets a new handler.
Ref<ISessionHandler> EngineIAPStoreRequestFactory::GetSessionHandler()
{
    return New<AndroidSessionHandler>();
}

// The body goes through this->service because the parameter of the same name has already been
// moved from.
EngineIapStoreEventListener::EngineIapStoreEventListener(Ref<IEngineIAPService> service,
                                                         Ref<IActiveSessionId> activeSessionId)
    : service(std::move(service)), activeSessionId(std::move(activeSessionId))
{
    // A failure reaches only the running purchase request.
    this->service->OnPurchaseSucceededEvent.Subscribe(this, &EngineIapStoreEventListener::PurchaseSucceeded);
}

// The session id is read when the success arrives, not when the purchase began. A delivery outside
// any purchase request is therefore stamped with whatever id is active at that moment.
void EngineIapStoreEventListener::PurchaseSucceeded(const Ref<ITransactionData>& transaction)
{
    const std::string sessionId = activeSessionId->SessionId();
    runtime::Log::Info(InAppPurchaseCategory,
                       "[EngineIAP::PurchaseSucceeded] " + transaction->ProductId() + " - " + sessionId);
    if (PurchaseSucceededEvent.HasSubscribers())
        PurchaseSucceededEvent.Raise(
            PurchaseEventData{transaction->ProductId(), sessionId, transaction, PurchaseStatus::Succeeded, ""});
}

} // namespace fizzmere::purchases::iap
