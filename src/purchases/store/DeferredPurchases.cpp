/*
 * Tracks which products are being bought and routes the successes that the store delivers outside
 * a running purchase. The scheduler receives each store success, then drops it, queues it or
 * raises DeferredPurchaseReady; the notifier answers that event by letting its observers grant the
 * goods. Both end at DeliveredTransactions::Take, which lets the store forget the transaction. The
 * saved list of active purchases links them: the scheduler passes on a success only while its
 * product is listed, and the notifier removes the product before granting.
 */
#include "purchases/store/DeferredPurchases.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/DeliveredTransactions.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/ProductUpdater.h"
#include "purchases/store/Purchaser.h"
#include "purchases/store/StoreContracts.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorage.h"

#include <algorithm>

namespace fizzmere::purchases::iap {
namespace {

void LogInfo(const std::string& message)
{
    runtime::Log::Info(InAppPurchaseCategory, message);
}

} // namespace

// The parameter has been moved from by the time the record is loaded, so the load goes through the
// member. This relies on localStorage being declared before record in the class, as members are
// initialised in that order.
ActivePurchases::ActivePurchases(Ref<runtime::ILocalStorageObject<CurrentActivePurchases>> localStorage)
    : localStorage(std::move(localStorage)), record(this->localStorage->Load())
{}

void ActivePurchases::Add(const std::string& identifier)
{
    // Keeps the list free of duplicates and spares a write when nothing changes.
    if (HasActivePurchase(identifier))
        return;
    record.purchases.push_back(identifier);
    localStorage->Save(record);
}

void ActivePurchases::Remove(const std::string& identifier)
{
    // std::erase returns how many entries it removed, so an unknown identifier causes no save.
    if (std::erase(record.purchases, identifier) > 0)
        localStorage->Save(record);
}

bool ActivePurchases::HasActivePurchase(const std::string& identifier) const
{
    return std::ranges::find(record.purchases, identifier) != record.purchases.end();
}

// Registering the same observer again has no effect, so it is told once per completed purchase.
void ActivePurchaseCompletedNotifier::Register(Ref<IActivePurchaseCompletedObserver> observer)
{
    if (std::ranges::find(observers, observer) == observers.end())
        observers.push_back(std::move(observer));
}

// The product must not be null, as its identifier is read here. The data is built once and shared
// by all observers.
void ActivePurchaseCompletedNotifier::NotifyAll(const Ref<InAppProduct>& product, const PurchaseResult& result)
{
    const PurchaseEventData data{product->Identifier(), result.sessionId, result.transactionData, result.status, ""};
    // Walks a copy, so an observer may register another one during the call without invalidating
    // the loop; the newcomer is first told of the next purchase.
    for (const Ref<IActivePurchaseCompletedObserver>& observer : std::vector(observers))
        observer->OnActivePurchaseCompleted(data);
}

// The completion notifier and the product updater are needed just for these subscriptions and are
// not kept as members. The body uses this-> where a parameter of the same name has already been
// moved from.
DeferredPurchaseScheduler::DeferredPurchaseScheduler(
    Ref<IPurchaser> purchaser, Ref<IStoreEventListener> storeEventListener, Ref<IAnalyticsReporter> analytics,
    Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    Ref<IActivePurchaseCompletedNotifier> purchaseCompletedNotifier, Ref<IActivePurchases> activePurchases,
    Ref<IProductUpdater> productUpdater)
    : purchaser(std::move(purchaser)),
      storeEventListener(std::move(storeEventListener)),
      analytics(std::move(analytics)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      activePurchases(std::move(activePurchases))
{
    this->storeEventListener->PurchaseSucceededEvent.Subscribe(this, &DeferredPurchaseScheduler::PurchaseSucceeded);
    this->applicationLifeCycleEvents->BootCompleted.Subscribe(this, &DeferredPurchaseScheduler::OnBootedCompleted);
    productUpdater->StoreProductsUpdated.Subscribe(this, &DeferredPurchaseScheduler::OnStoreProductsUpdated);
    purchaseCompletedNotifier->Register(Ref<IActivePurchaseCompletedObserver>(this));
}

DeferredPurchaseScheduler::~DeferredPurchaseScheduler()
{
    storeEventListener->PurchaseSucceededEvent.UnsubscribeAll(this);
}

// Sorts a success three ways. One for an inactive product, or with a transaction already taken in
// this run, goes straight to DeliveredTransactions without reaching an observer. Otherwise it is
// sent on if the boot and the product update are done and no purchase runs, and queued if not. The
// product must thus have been added to the active purchases before its success arrives.
void DeferredPurchaseScheduler::PurchaseSucceeded(const PurchaseEventData& data)
{
    LogInfo("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] " + data.productIdentifier);
    // Neither may be granted again; the store forgets them once the goods that the game holds are on disk.
    if (!activePurchases->HasActivePurchase(data.productIdentifier) ||
        (data.transactionData && DeliveredTransactions::WasTaken(data.transactionData->Id())))
        return DeliveredTransactions::Take(data.transactionData);

    // While a purchase runs, this success may be that purchase's own. Sending it on now could
    // grant the goods twice, so it waits until OnActivePurchaseCompleted can compare the
    // transaction ids.
    if (bootCompleted && productsUpdated && !purchaser->IsProcessing())
        return SendDeferredPurchaseReady(data);
    if (bootCompleted && productsUpdated)
        LogInfo("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] Boot completed but processing, adding to "
                "unprocessed purchases " +
                data.productIdentifier);
    else
        LogInfo("[EngineIAP::DeferredPurchaseScheduler::PurchaseSucceeded] Boot not completed, adding to unprocessed "
                "purchases " +
                data.productIdentifier);
    // Queued data has not been taken, so its transaction is still unconfirmed at the store if the
    // game closes before the queue is handled.
    unprocessedPurchases.push_back(data);
}

void DeferredPurchaseScheduler::OnBootedCompleted()
{
    // Set before the queue is processed, because ProcessUnprocessedPurchases returns early without
    // it.
    bootCompleted = true;
    applicationLifeCycleEvents->BootCompleted.Unsubscribe(this, &DeferredPurchaseScheduler::OnBootedCompleted);
    ProcessUnprocessedPurchases();
}

// Stays subscribed, unlike the boot handler, so each later catalogue update tries the queue again.
// Boot and update may come in either order: whichever is second gets past the check.
void DeferredPurchaseScheduler::OnStoreProductsUpdated()
{
    productsUpdated = true;
    ProcessUnprocessedPurchases();
}

void DeferredPurchaseScheduler::ProcessUnprocessedPurchases()
{
    // A running purchase settles the queue when it completes, and knows which success is its own.
    if (!productsUpdated || !bootCompleted || purchaser->IsProcessing())
        return;
    LogInfo("[EngineIAP::DeferredPurchaseScheduler::ProcessUnprocessedPurchases] BootCompleted: True - "
            "ProductsUpdated: True");
    // The queue is emptied before the first send, so a success that arrives while a handler runs
    // lands in the fresh queue and does not disturb this loop.
    for (const PurchaseEventData& data : std::exchange(unprocessedPurchases, {}))
    {
        LogInfo("[EngineIAP::DeferredPurchaseScheduler::ProcessUnprocessedPurchases] Processing unprocessed purchase " +
                data.productIdentifier);
        SendDeferredPurchaseReady(data);
    }
}

// Settles the queue by transaction id. If T1 completed and the queue holds T1 and T2, T1 is
// skipped, as the purchase flow has dealt with it, and T2 is sent on as deferred.
void DeferredPurchaseScheduler::OnActivePurchaseCompleted(const PurchaseEventData& data)
{
    // Taking it also records the id for this run, so if the store delivers the same transaction
    // again, PurchaseSucceeded drops it. Other outcomes take nothing.
    if (data.status == PurchaseStatus::Succeeded)
        DeliveredTransactions::Take(data.transactionData);

    LogInfo("[EngineIAP::DeferredPurchaseScheduler::OnActivePurchaseCompleted] Processing unprocessed purchases");
    const std::string completedId = data.transactionData ? data.transactionData->Id() : "";
    for (const PurchaseEventData& queued : std::exchange(unprocessedPurchases, {}))
    {
        const std::string queuedId = queued.transactionData ? queued.transactionData->Id() : "";
        LogInfo("[EngineIAP::DeferredPurchaseScheduler::OnActivePurchaseCompleted] Processing unprocessed purchase " +
                queued.productIdentifier + " UPID: " + queuedId + " PID: " + completedId);
        if (queuedId == completedId)
            continue;
        LogInfo("[EngineIAP::DeferredPurchaseScheduler::OnActivePurchaseCompleted] Sending DefferedPurchaseReady for " +
                queued.productIdentifier);
        SendDeferredPurchaseReady(queued);
    }
}

void DeferredPurchaseScheduler::SendDeferredPurchaseReady(const PurchaseEventData& data)
{
    // Logged before the event is raised, so this report precedes the deferred one that the
    // notifier logs after granting.
    analytics->LogUnvalidatedPurchase(data);
    DeferredPurchaseReady.Raise(data);
}

DeferredPurchaseNotifier::DeferredPurchaseNotifier(
    Ref<IDeferredPurchaseScheduler> scheduler, Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    Ref<IActivePurchases> activePurchases, Ref<IAnalyticsReporter> analytics, Ref<IUser> user)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      activePurchases(std::move(activePurchases)),
      analytics(std::move(analytics)),
      user(std::move(user))
{
    scheduler->DeferredPurchaseReady.Subscribe(this, &DeferredPurchaseNotifier::NotifyAllObservers);
    this->applicationLifeCycleEvents->BootCompleted.Subscribe(this, &DeferredPurchaseNotifier::OnBootedCompleted);
}

void DeferredPurchaseNotifier::Register(Ref<IDeferredPurchaseObserver> observer)
{
    if (std::ranges::find(observers, observer) == observers.end())
        observers.push_back(std::move(observer));
}

// Grants one deferred purchase. Every observer that can handle it gives its rewards, not just the
// first, so two observers that accept the same product both grant.
void DeferredPurchaseNotifier::NotifyAllObservers(const PurchaseEventData& data)
{
    // From here on the product is inactive, so a further success for it goes to the scheduler's
    // drop branch until the product is added again.
    activePurchases->Remove(data.productIdentifier);
    int handled = 0;
    for (const Ref<IDeferredPurchaseObserver>& observer : std::vector(observers))
    {
        if (!observer->CanHandlePurchase(data))
            continue;
        observer->GivePurchaseRewards(data);
        ++handled;
    }
    // A purchase that no observer handled does not make the player a paying one.
    if (handled > 0 && !user->IsPayingUser())
        user->MarkAsPayingUser();
    analytics->LogDeferredPurchase(data, handled);
    // Comes after the rewards, since taking the transaction allows the store to forget it. It is
    // taken even when no observer handled it, and so is not offered again in this run.
    DeliveredTransactions::Take(data.transactionData);
}

// Makes registration before the end of the boot a requirement: with no observer, a deferred
// purchase would be taken without anyone granting it.
void DeferredPurchaseNotifier::OnBootedCompleted()
{
    if (observers.empty())
        throw Error("No Deferred IAP Observer is registered, please add one or more through the "
                    "IDeferredPurchaseNotifier.Regiser().");
}

void RegisterDeferredPurchaseTypes(TypeModule& module)
{
    // The JSON name given to the list is that of the struct, not of the member, so renaming the
    // member does not change it.
    module.Add<CurrentActivePurchases>("VelmoraModules.InAppPurchase.Data.CurrentActivePurchases")
        .Json("CurrentActivePurchases", &CurrentActivePurchases::purchases);
}

} // namespace fizzmere::purchases::iap
