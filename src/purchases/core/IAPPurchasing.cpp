/*
 * Buys products through the store and keeps two saved lists, one of purchases still pending and
 * one of those completed late. The handler writes a pending record, runs the store's flow and
 * removes the record once the flow succeeds or fails. If the store defers the purchase, the record
 * stays, and DeferredIapPurchases later uses it to give the goods and moves it to the completed
 * list. Both sides must share one pending list for this to work. Price lookups use the same
 * product catalogue.
 */
#include "purchases/core/IAPPurchasing.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PurchaseFlow.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <algorithm>

namespace fizzmere::purchases {

namespace {

constexpr std::string_view domainNamespace = "VelmoraModules.Purchasing";

// Erases one match at most, so of two equal records one remains. Equality ignores the package id,
// which is new after each load, so a record read back from storage still matches.
bool RemoveFirst(std::vector<SerializablePurchase>& purchases, const SerializablePurchase& purchase)
{
    const auto found = std::ranges::find(purchases, purchase);
    if (found == purchases.end())
        return false;
    purchases.erase(found);
    return true;
}

} // namespace

// The parameter hides the member of the same name and has been moved from by the time of the load,
// hence this->storage. The member storage must stay declared before record, because members are
// initialised in that order.
PersistedPendingDeferredIapPurchases::PersistedPendingDeferredIapPurchases(
    Ref<runtime::ILocalStorageObject<SerializablePurchases>> storage)
    : storage(std::move(storage)), record(this->storage->Load())
{}

void PersistedPendingDeferredIapPurchases::Add(const SerializablePurchase& purchase)
{
    record.iapPurchases.push_back(purchase);
    storage->Save(record);
}

void PersistedPendingDeferredIapPurchases::Remove(const SerializablePurchase& purchase)
{
    // Nothing is saved when no record matched.
    if (RemoveFirst(record.iapPurchases, purchase))
        storage->Save(record);
}

// Returns a copy, so the result stays valid after the record is removed from the list.
std::optional<SerializablePurchase> PersistedPendingDeferredIapPurchases::Get(const std::string& iapIdentifier) const
{
    const auto found = std::ranges::find(record.iapPurchases, iapIdentifier, &SerializablePurchase::iapIdentifier);
    return found == record.iapPurchases.end() ? std::nullopt : std::optional(*found);
}

// Loads once, as the pending list does; later reads come from memory and each change writes the
// whole list back.
PersistedCompletedDeferredPurchases::PersistedCompletedDeferredPurchases(
    Ref<runtime::ILocalStorageObject<SerializablePurchases>> storage)
    : storage(std::move(storage)), record(this->storage->Load())
{}

void PersistedCompletedDeferredPurchases::Add(const SerializablePurchase& purchase)
{
    record.iapPurchases.push_back(purchase);
    storage->Save(record);
}

std::vector<SerializablePurchase> PersistedCompletedDeferredPurchases::GetCompletedDeferredIapPurchases() const
{
    return record.iapPurchases;
}

void PersistedCompletedDeferredPurchases::Remove(const SerializablePurchase& purchase)
{
    RemoveFirst(record.iapPurchases, purchase);
    storage->Save(record);
}

void PersistedCompletedDeferredPurchases::RemoveAll()
{
    record.iapPurchases.clear();
    storage->Save(record);
}

IAPPurchaseHandler::IAPPurchaseHandler(Ref<iap::IProducts> products, Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory,
                                       Ref<IPersistedPendingIapPurchases> pendingPurchases)
    : products(std::move(products)),
      purchaseFlowFactory(std::move(purchaseFlowFactory)),
      pendingPurchases(std::move(pendingPurchases))
{}

const Type& IAPPurchaseHandler::PurchaseType() const
{
    return TypeOf<IAPPurchase>();
}

// Runs one purchase and reports through result; it hands out no goods itself. The arguments come
// by value because the routine outlives the call that created it.
Routine IAPPurchaseHandler::Purchase(std::string economyChangeId, Ref<purchases::Purchase> purchase,
                                     std::string analyticsTag, Ref<EnumeratorResult<CompletedPurchaseResult>> result)
{
    const auto iapPurchase = Cast<IAPPurchase>(purchase);
    // Records are kept under the prefixed identifier, which Get later compares with the product
    // identifier of the store's event.
    const std::string fullIdentifier = iap::InAppProductVelmoraInfo::IdentifierPrefix() + iapPurchase->iapIdentifier;
    const Ref<iap::InAppProduct> product = products->GetProductFromIdentifier(fullIdentifier);
    // An unknown product ends here with a default result, before any record is written.
    if (!product)
    {
        result->value = CompletedPurchaseResult{};
        co_return;
    }

    const SerializablePurchase pending{analyticsTag, fullIdentifier, iapPurchase->rewards};
    // This has to come before the flow starts: a delivery that arrives outside this routine finds
    // its rewards only through the record.
    pendingPurchases->Add(pending);

    const auto flowResult = New<EnumeratorResult<iap::PurchaseResult>>();
    co_yield purchaseFlowFactory->CreatePurchaseFlow()->DoPurchase(product, flowResult, economyChangeId);

    const iap::PurchaseResult& outcome = flowResult->value;
    // Each final status removes the record; otherwise a later event for the same product would
    // match it and give its goods.
    switch (outcome.status)
    {
    case iap::PurchaseStatus::Succeeded:
        pendingPurchases->Remove(pending);
        result->value =
            CompletedPurchaseResult{true, outcome.transactionData->Id(), outcome.sessionId, product->Identifier()};
        break;
    case iap::PurchaseStatus::Failed:
    case iap::PurchaseStatus::Cancelled:
    case iap::PurchaseStatus::AnotherPurchaseInProgress:
        // Only one equal record goes, so an earlier identical purchase that is still deferred
        // keeps its own.
        pendingPurchases->Remove(pending);
        result->value = CompletedPurchaseResult{};
        break;
    case iap::PurchaseStatus::Initiated:
    case iap::PurchaseStatus::Deferred:
        // The record waits for the store's later delivery, and the shop hears of no success.
        break;
    }
}

DeferredIapPurchases::DeferredIapPurchases(Ref<IPersistedPendingIapPurchases> pendingPurchases,
                                           Ref<ICompletedDeferredPurchases> completedPurchases,
                                           Ref<IGameItemsDistributor> distributor,
                                           Ref<AnalyticsReporter> analyticsReporter)
    : pendingPurchases(std::move(pendingPurchases)),
      completedPurchases(std::move(completedPurchases)),
      distributor(std::move(distributor)),
      analyticsReporter(std::move(analyticsReporter))
{}

// Accepts an event only if a pending record names its product, since the event itself does not say
// what to give.
bool DeferredIapPurchases::CanHandlePurchase(const iap::PurchaseEventData& data)
{
    return pendingPurchases->Get(data.productIdentifier).has_value();
}

// Takes the first pending record of the product, so with two records for one product each event
// settles one, the oldest first.
void DeferredIapPurchases::GivePurchaseRewards(const iap::PurchaseEventData& data)
{
    const std::optional<SerializablePurchase> pending = pendingPurchases->Get(data.productIdentifier);
    if (!pending)
        return;
    // The transaction data may be absent, in which case the id is left empty.
    const PurchaseInfoDto info{pending->analyticsTag, data.sessionId,
                               data.transactionData ? data.transactionData->Id() : ""};
    // The goods go out before the record is removed, so an exception while giving them leaves the
    // record pending.
    distributor->Distribute(GameItemsDistributionPackage{pending->gameItems, pending->analyticsTag});
    analyticsReporter->LogPurchaseCompleted(IAPPurchase(pending->iapIdentifier, pending->gameItems), info, true);
    pendingPurchases->Remove(*pending);
    completedPurchases->Add(*pending);
}

const Type& IAPPurchasePriceFormatterSource::PurchaseType() const
{
    return TypeOf<IAPPurchase>();
}

// The formatter interface passes a general Purchase, so the cast picks out the store purchases,
// and the lookup uses the prefixed identifier as the handler does.
Ref<iap::InAppProduct> IAPPurchasePriceFormatterSource::ProductOf(const Purchase& purchase) const
{
    const auto* iapPurchase = dynamic_cast<const IAPPurchase*>(&purchase);
    return products->GetProductFromIdentifier(iapPurchase ? iapPurchase->FullIAPIdentifier() : "");
}

std::string IAPPurchasePriceFormatterSource::GetFormattedPrice(const Purchase& purchase) const
{
    const Ref<iap::InAppProduct> product = ProductOf(purchase);
    return product ? product->FormattedPrice() : "-";
}

// A product that is not found costs 0 here, where GetFormattedPrice shows "-".
float IAPPurchasePriceFormatterSource::GetPrice(const Purchase& purchase) const
{
    const Ref<iap::InAppProduct> product = ProductOf(purchase);
    return product ? static_cast<float>(product->GetParsedLocalPrice()) : 0;
}

foundation::SystemBuilder IAPPurchasingSystemBuilder()
{
    return [](Ref<IPurchaseHandlersRegistry> handlers, Ref<IPurchasePriceFormatter> formatter,
              Ref<iap::IProducts> products, Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory,
              Ref<iap::IDeferredPurchaseNotifier> deferredPurchaseNotifier, Ref<IGameItemsDistributor> distributor,
              Ref<AnalyticsReporter> analyticsReporter) {
        // The handler and the deferred observer must get this same object. Each instance keeps its
        // own copy of the list in memory, so with two of them a save by one would overwrite the
        // changes of the other.
        const auto pending = New<PersistedPendingDeferredIapPurchases>(
            runtime::SignedRecord<SerializablePurchases>(domainNamespace, "PendingIAPPurchasesV2"));
        const auto completed = New<PersistedCompletedDeferredPurchases>(
            runtime::SignedRecord<SerializablePurchases>(domainNamespace, "CompletedIAPPurchasesV2"));
        handlers->RegisterPurchaseHandler(New<IAPPurchaseHandler>(products, purchaseFlowFactory, pending));
        deferredPurchaseNotifier->Register(
            New<DeferredIapPurchases>(pending, completed, distributor, analyticsReporter));
        formatter->RegisterPriceFormatter(New<IAPPurchasePriceFormatterSource>(products));
        return foundation::Publish<ICompletedDeferredPurchases>(completed);
    };
}

// The JSON names are the stored format, so renaming one makes existing records unreadable under
// the old name.
void RegisterIAPPurchasingTypes(TypeModule& module)
{
    module.Add<SerializablePurchase>("VelmoraModules.IAPPurchasing.SerializablePurchase")
        .Json("tag", &SerializablePurchase::analyticsTag)
        .Json("iapIdentifier", &SerializablePurchase::iapIdentifier)
        .Json("gameItemsPackage", &SerializablePurchase::gameItems);
    // The completed list uses this type too, so its entries are also stored under
    // "pendingIapPurchases"; the record's own name tells the two apart.
    module.Add<SerializablePurchases>("VelmoraModules.IAPPurchasing.SerializablePurchases")
        .Json("pendingIapPurchases", &SerializablePurchases::iapPurchases);
}

} // namespace fizzmere::purchases
