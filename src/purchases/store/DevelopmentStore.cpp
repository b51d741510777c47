/*
 * Plays the platform store from configured data. Initialisation succeeds without waiting for
 * anything, the products request copies the catalogue, and a purchase fills its result and raises
 * a success event in the same call. Because the transaction data has empty ids,
 * DeliveredTransactions ignores these purchases and nothing is confirmed.
 */
#include "purchases/store/DevelopmentStore.h"

#include "core/crypto/Guid.h"
#include "core/text/Numbers.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/InAppProduct.h"

namespace fizzmere::purchases::iap {

Routine DevelopmentStoreInitializer::WaitForStoreInitialization(float, Ref<EnumeratorResult<Result>> result)
{
    // The result is ready before the yield, and the maximum wait time is ignored.
    result->value = Result{true, ""};
    co_yield NextFrame;
}

DevelopmentStoreTransactionData::DevelopmentStoreTransactionData()
{
    orderId = "";
    info = "";
}

Routine DevelopmentProductsRequest::Execute(std::vector<std::string>,
                                            Ref<EnumeratorResult<RequestProductsResult>> result)
{
    RequestProductsResult received;
    received.succeeded = true;
    received.error = "";
    // The fields are positional, so their order must match the product info struct. The price goes
    // in twice: as a plain number in text form and as the formatted price.
    for (const Ref<InAppProduct>& product : products->GetConfigDefinedProducts())
        received.storeProductsReceived.push_back({
            product->Identifier(),
            product->Title(),
            product->Description(),
            ShortestText(product->VelmoraInfo().price),
            "",
            product->VelmoraInfo().currencyCode,
            product->FormattedPrice(),
        });
    result->value = std::move(received);
    co_yield NextFrame;
}

DevelopmentPurchaseRequest::DevelopmentPurchaseRequest(Ref<IIAPLogger> logger) : logger(std::move(logger))
{
    // Gives the event a handler that does nothing, so it has one before the game subscribes.
    PurchaseSucceededEvent.Subscribe([](const PurchaseEventData&) {});
}

Routine DevelopmentPurchaseRequest::Execute(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result)
{
    // Serves as the session id in both the result and the event, not as a transaction id.
    const std::string id = Guid::NewGuid().ToString();
    logger->Log("[Editor Purchase Request] with id: " + id);
    result->value = PurchaseResult{returnStatus, "", id, New<DevelopmentStoreTransactionData>()};
    // Raised after the result is set, so handlers run when the outcome is already decided.
    PurchaseSucceededEvent.Raise(PurchaseEventData{
        session->Product()->Identifier(), id, New<DevelopmentStoreTransactionData>(), PurchaseStatus::Succeeded, ""});
    co_return;
}

void DevelopmentPurchaseRequest::TriggerPurchaseSucceededEvent(const Ref<InAppProduct>& product)
{
    PurchaseSucceededEvent.Raise(PurchaseEventData{product->Identifier(), Guid::NewGuid().ToString(),
                                                   New<DevelopmentStoreTransactionData>(), PurchaseStatus::Succeeded,
                                                   ""});
}

} // namespace fizzmere::purchases::iap
