/*
 * Runs a platform purchase request for a session and reports how it ended. Purchase refuses a call
 * while an earlier one is still running, copies the request's outcome into the caller's result,
 * waits one frame and then hands the outcome to LogResult, which chooses the analytics event by
 * status. The busy flag is the state that calls on one object share.
 */
#include "purchases/store/Purchaser.h"

#include "foundation/fibers/Fiber.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"

namespace fizzmere::purchases::iap {

Purchaser::Purchaser(Ref<IStoreRequestFactory> requestFactory, Ref<IAnalyticsReporter> analytics,
                     Ref<player_state::IUserSettings> userSettings)
    : requestFactory(std::move(requestFactory)), analytics(std::move(analytics)), userSettings(std::move(userSettings))
{}

Routine Purchaser::Purchase(Ref<IPurchaseSession> session, Ref<EnumeratorResult<PurchaseResult>> result)
{
    // This refusal returns before the exit action below is registered, so it can't clear the flag
    // that belongs to the running purchase. It sends no analytics event either.
    if (isProcessing)
    {
        result->value =
            PurchaseResult::Unsuccessful(PurchaseStatus::Failed, "A purchase is already in progress.", session->Id());
        co_return;
    }
    isProcessing = true;
    co_yield Fiber::OnExit{[this] { isProcessing = false; }};

    // The request writes into a holder of its own, so the caller's result stays untouched until
    // the request has ended.
    const auto requested = New<EnumeratorResult<PurchaseResult>>();
    co_yield requestFactory->CreatePurchaseRequest()->Execute(session, requested);
    result->value = requested->value;
    co_yield NextFrame;
    LogResult(requested->value, session->Product());
}

void Purchaser::LogResult(const PurchaseResult& result, const Ref<InAppProduct>& product)
{
    switch (result.status)
    {
    case PurchaseStatus::Succeeded:
        LogIfItsFirstPurchase(result, product);
        // A Succeeded result must carry its transaction data, because the event takes the
        // transaction's id from it.
        analytics->LogPurchaseSucceeded(result.sessionId, product, result.transactionData->Id());
        break;
    case PurchaseStatus::Cancelled: analytics->LogPurchaseCancelled(result.sessionId, product, result.error); break;
    case PurchaseStatus::Failed: analytics->LogPurchaseFailed(result.sessionId, product, result.error); break;
    // Initiated, Deferred and AnotherPurchaseInProgress end here without an event.
    default: break;
    }
}

void Purchaser::LogIfItsFirstPurchase(const PurchaseResult& result, const Ref<InAppProduct>& product)
{
    // The store marks the paying user only after this, so the purchase that makes one is itself the first.
    if (userSettings->GetSettings<PersistableState>()->isPayingUser)
        return;
    analytics->LogFirstPurchase({.productIdentifier = product->Identifier(),
                                 .sessionId = result.sessionId,
                                 .transactionData = result.transactionData,
                                 .status = result.status,
                                 .economyChangeId = ""});
}

} // namespace fizzmere::purchases::iap
