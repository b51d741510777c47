/*
 * Takes a purchase from its session through to the success event. Purchase opens the session,
 * waits for the store and then the catalogue, records the product as active and lets the purchaser
 * run the platform request; CompletePurchase then settles the active record, analytics,
 * paying-user mark and listeners. The session member is shared by these steps and doubles as the
 * lock against a second purchase. A failure in either wait goes through SetFailedPurchaseResult
 * instead and never reaches CompletePurchase. UpdateStoreProducts needs no session and repeats
 * just the wait for initialization.
 */
#include "purchases/store/Store.h"

#include "core/crypto/Guid.h"
#include "foundation/fibers/Fiber.h"
#include "purchases/store/ActivePurchaseContracts.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/ProductUpdater.h"
#include "purchases/store/Purchaser.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::purchases::iap {

PurchaseSession::PurchaseSession(Ref<InAppProduct> product)
    : id(Guid::NewGuid().ToString()), product(std::move(product))
{}

Store::Store(Ref<IStoreInitializer> initializer, Ref<IPurchaser> purchaser, Ref<IProductUpdater> productUpdater,
             Ref<IUser> user, Ref<IAnalyticsReporter> analytics, Ref<IActivePurchases> activePurchases,
             Ref<IActivePurchaseCompletedNotifier> purchaseCompletedNotifier, Ref<IActiveSessionId> activeSessionId)
    : initializer(std::move(initializer)),
      purchaser(std::move(purchaser)),
      productUpdater(std::move(productUpdater)),
      user(std::move(user)),
      analytics(std::move(analytics)),
      activePurchases(std::move(activePurchases)),
      purchaseCompletedNotifier(std::move(purchaseCompletedNotifier)),
      activeSessionId(std::move(activeSessionId))
{}

Routine Store::Purchase(Ref<InAppProduct> product, Ref<EnumeratorResult<PurchaseResult>> result,
                        std::string economyChangeId)
{
    // The refused call leaves before it touches the session or registers the exit action, so the
    // running purchase keeps both its session and its active id.
    if (session)
    {
        result->value = PurchaseResult::Unsuccessful(PurchaseStatus::AnotherPurchaseInProgress,
                                                     "In App Purchase already in progress.", "");
        co_return;
    }
    session = New<PurchaseSession>(product);
    const Ref<PurchaseSession> current = session;
    // Published before anything is asked of the store, so that a success heard during this
    // purchase can be stamped with its id.
    activeSessionId->Set(current->Id());
    // Registered before the first wait, so the failure returns below also release the session.
    // Without that, one failed initialization would make the store refuse each later purchase.
    co_yield Fiber::OnExit{[this] {
        session = nullptr;
        activeSessionId->Set(std::nullopt);
    }};

    analytics->LogPurchaseStarted(current->Id(), product);

    const auto initialized = New<EnumeratorResult<Result>>();
    // This wait and the catalogue's have separate limits of 15 seconds, so the two together may
    // take about 30 before the purchase is asked for.
    co_yield initializer->WaitForStoreInitialization(MAX_WAIT_TIME, initialized);
    if (!initialized->value.succeeded)
    {
        SetFailedPurchaseResult(result, initialized->value.error.value_or(""));
        co_return;
    }

    const auto received = New<EnumeratorResult<Result>>();
    co_yield productUpdater->EnsureStoreProductsIsReceived(MAX_WAIT_TIME, received);
    if (!received->value.succeeded)
    {
        SetFailedPurchaseResult(result, received->value.error.value_or(""));
        co_return;
    }

    // On disk before the store is asked, with whatever the game wrote down of the purchase, so that a payment that
    // the store delivers after a crash still finds its product active.
    const std::string identifier = product->Identifier();
    // Must be read before Add, after which the product would count as active in any case and a
    // cancelled first attempt could no longer be told from one with an earlier transaction
    // outstanding.
    const bool wasActive = activePurchases->HasActivePurchase(identifier);
    activePurchases->Add(identifier);
    runtime::VelmoraPlayerPrefs::WriteNow();

    co_yield purchaser->Purchase(current, result);
    // Runs while the session is still open, since the completion steps read its id.
    CompletePurchase(product, result->value, economyChangeId, wasActive);
}

// Settles a purchase that reached the purchaser, whatever its status.
void Store::CompletePurchase(const Ref<InAppProduct>& product, const PurchaseResult& result,
                             const std::string& economyChangeId, bool wasActive)
{
    // An earlier transaction of the product that the store still holds, or one that it has yet to settle, will be
    // delivered later: it must still find the product active then.
    const bool awaitsDelivery = result.status == PurchaseStatus::Initiated ||
                                result.status == PurchaseStatus::Deferred ||
                                (result.status != PurchaseStatus::Succeeded && wasActive);
    // A product that wasn't active before is removed when its purchase is cancelled, while one
    // that was active stays. Success removes it in both cases, and Deferred keeps it in both.
    if (!awaitsDelivery)
        activePurchases->Remove(product->Identifier());

    if (result.status == PurchaseStatus::Succeeded)
        analytics->LogUnvalidatedPurchase({.productIdentifier = product->Identifier(),
                                           .sessionId = session->Id(),
                                           .transactionData = result.transactionData,
                                           .status = result.status,
                                           .economyChangeId = economyChangeId});
    // Comes after the purchaser has returned, which has by then checked the old mark for its
    // first-purchase event.
    MarkAsPayingUserIfSucceeded(result.status);
    // Listeners are told of failures and cancellations too, whereas the event after this is for
    // successes. Both run with the session still open, so IsSessionActive is true for them.
    purchaseCompletedNotifier->NotifyAll(product, result);
    EmitPurchaseSucceededEvent(product, result);
}

// For failures before the purchaser is reached. The purchaser logs its own outcomes, so this event
// closes the started event that would otherwise have no end.
void Store::SetFailedPurchaseResult(const Ref<EnumeratorResult<PurchaseResult>>& result, const std::string& error)
{
    analytics->LogPurchaseFailed(session->Id(), session->Product(), error);
    result->value = PurchaseResult::Unsuccessful(PurchaseStatus::Failed, error, session->Id());
}

void Store::MarkAsPayingUserIfSucceeded(PurchaseStatus status)
{
    if (status == PurchaseStatus::Succeeded && !user->IsPayingUser())
        user->MarkAsPayingUser();
}

void Store::EmitPurchaseSucceededEvent(const Ref<InAppProduct>& product, const PurchaseResult& result)
{
    if (result.status != PurchaseStatus::Succeeded)
        return;
    // The session id comes from the result here, not from the session member.
    PurchaseSucceededEvent.Raise({.fullIdentifer = product->Identifier(),
                                  .price = static_cast<float>(product->VelmoraInfo().price),
                                  .sessionId = result.sessionId});
}

Routine Store::UpdateStoreProducts(Ref<EnumeratorResult<Result>> result)
{
    runtime::Log::Info(InAppPurchasesCategory, "Updating store products.");

    const auto initialized = New<EnumeratorResult<Result>>();
    co_yield initializer->WaitForStoreInitialization(MAX_WAIT_TIME, initialized);
    if (!initialized->value.succeeded)
    {
        // The initializer's error is passed on as it is, including none, and the catalogue isn't
        // asked for.
        result->value = {.succeeded = false, .error = initialized->value.error};
        co_return;
    }
    co_yield productUpdater->UpdateProducts(result);
}

} // namespace fizzmere::purchases::iap
