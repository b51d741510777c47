/*
 * Connects the game's purchase flow to the platform's purchasing package. InitializeStore
 * registers this object as listener, and OnInitialized delivers the controller that buying and
 * product queries use, so both must wait for a successful initialisation. A purchase ends in
 * ProcessPurchase or OnPurchaseFailed, which raise the events the game listens to. Deliveries are
 * answered as pending and are finished later, when DeliveredTransactions calls
 * ConfirmPendingPurchase. The processing flag and the product id set by Purchase tell the running
 * purchase from older deliveries.
 */
#include "purchases/store/EngineIAPService.h"

#include "purchases/store/IAPLogger.h"
#include "purchases/store/InAppProduct.h"

#include <fmt/format.h>

namespace fizzmere::purchases::iap {

using platform::PurchaseFailureReason;

// Built from the product id and the receipt; the product's own transaction id is not passed along.
Ref<ITransactionData> ProductExtensionMethods::ToTransactionData(const platform::StoreProduct& product)
{
    return New<GooglePlayTransactionData>(product.definitionId, product.receipt);
}

EngineIAPService::EngineIAPService(Ref<IIAPLogger> logger) : logger(std::move(logger))
{
    // Done at construction, so taken transactions have a confirmer from the start. The reference
    // is weak and does not keep the service alive; a service created later replaces this one.
    DeliveredTransactions::SetConfirmer(Weak<IPendingPurchaseConfirmer>(this));
}

// An unrecognised type text is treated as a consumable.
platform::StoreProductType EngineIAPService::ProductTypeOf(const std::string& productType)
{
    if (productType == InAppProductVelmoraInfo::NON_CONSUMABLE)
        return platform::StoreProductType::NonConsumable;
    if (productType == InAppProductVelmoraInfo::AUTO_RENEWAL_SUBSCRIPTION)
        return platform::StoreProductType::Subscription;
    return platform::StoreProductType::Consumable;
}

// DuplicateTransaction has no case of its own and reads as Failed, although PurchaseFailed gives
// it special treatment afterwards.
PurchaseStatus EngineIAPService::StatusOf(PurchaseFailureReason reason)
{
    switch (reason)
    {
    case PurchaseFailureReason::ExistingPurchasePending: return PurchaseStatus::AnotherPurchaseInProgress;
    case PurchaseFailureReason::UserCancelled: return PurchaseStatus::Cancelled;
    case PurchaseFailureReason::PurchaseDeferred: return PurchaseStatus::Deferred;
    default: return PurchaseStatus::Failed;
    }
}

// Filled by position, so the order matters: localizedPrice is the amount, while
// localizedPriceString at the end is the text for display.
ProductStoreInfo EngineIAPService::StoreInfoOf(const platform::StoreProduct& product)
{
    const platform::StoreProductMetadata& metadata = product.metadata;
    return {product.definitionId,
            metadata.localizedTitle,
            metadata.localizedDescription,
            metadata.localizedPrice,
            "",
            metadata.isoCurrencyCode,
            metadata.localizedPriceString};
}

void EngineIAPService::InitializeStore(std::vector<Ref<InAppProduct>> newProducts)
{
    // Replaced even if the store is already initialised, because PurchaseFailed builds its fetch
    // from this list.
    products = std::move(newProducts);
    // Callers wait for the event, so a repeated call must raise it too; the package is not asked
    // again.
    if (IsInitialized())
        return OnInitializationSucceededEvent.Raise(New<InitializationSucceededResult>());

    std::vector<platform::StoreProductDefinition> definitions;
    for (const Ref<InAppProduct>& product : products)
        definitions.push_back({product->Identifier(), ProductTypeOf(product->ProductType())});
    // The outcome arrives through OnInitialized or one of the OnInitializeFailed overloads, not as
    // a return value.
    platform::PurchasingPackage().Initialize(Weak<platform::IStoreListener>(this), std::move(definitions));
}

void EngineIAPService::Purchase(const Ref<InAppProduct>& product)
{
    // The flag and the id are set before the store is called, since ProcessPurchase compares
    // against them and the answer could come during that call.
    isProcessingPurchase = true;
    purchasingProductId = product->Identifier();
    logger->Log("[EngineIAPService::Purchase] Purchasing product: " + purchasingProductId);
    controller->InitiatePurchase(purchasingProductId);
}

// Ignores the list passed in and reports what the controller already holds. It has no yield, so
// the result is set in the routine's first step.
Routine EngineIAPService::UpdateProducts(std::vector<Ref<InAppProduct>>,
                                         Ref<EnumeratorResult<RequestProductsResult>> result)
{
    RequestProductsResult received;
    received.succeeded = true;
    received.error = "";
    for (const platform::StoreProduct& product : controller->Products())
    {
        received.storeProductsReceived.push_back(StoreInfoOf(product));
        logger->Log(fmt::format("[EngineIAPService::OnFetchProductSuccess] Product: {} - Has Receipt: {} - Tx: {} "
                                "IsRestore? {}",
                                product.definitionId, product.hasReceipt ? "True" : "False", product.transactionId,
                                product.appleProductIsRestored ? "True" : "False"));
    }
    result->value = std::move(received);
    co_return;
}

void EngineIAPService::OnInitialized(Ref<platform::IStoreController> storeController)
{
    logger->Log("[EngineIAPService::InitializeStore] Engine IAP initialized successfully");
    // Stored before the event is raised, so a handler can buy or query products right away.
    controller = std::move(storeController);
    OnInitializationSucceededEvent.Raise(New<InitializationSucceededResult>());
}

void EngineIAPService::OnInitializeFailed(platform::InitializationFailureReason reason)
{
    logger->Error(
        fmt::format("[EngineIAPService::InitializeStore] Error initializing Engine IAP: {}", platform::NameOf(reason)));
    OnInitializationFailedEvent.Raise(New<InitializationFailedResult>(platform::NameOf(reason)));
}

void EngineIAPService::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message)
{
    logger->Error(fmt::format("[EngineIAPService::InitializeStore] Error initializing Engine IAP: {} - {}",
                              platform::NameOf(reason), message));
    OnInitializationFailedEvent.Raise(
        New<InitializationFailedResult>(fmt::format("{} - {}", platform::NameOf(reason), message)));
}

// Suppose "gems" is being bought and the store first delivers an older "skin". The ids differ, so
// "skin" takes the deferred branch and the flag stays set; the later delivery of "gems" then ends
// the purchase.
platform::PurchaseProcessingResult EngineIAPService::ProcessPurchase(const platform::StoreProduct& product)
{
    // Only a delivery of the product being bought ends that purchase; any other is one the store owed from before.
    if (isProcessingPurchase && product.definitionId == purchasingProductId)
    {
        // Cleared before the event, so a handler may start the next purchase without having its
        // flag reset, and a second delivery of this product counts as deferred.
        isProcessingPurchase = false;
        logger->Log("[EngineIAPService::ProcessPurchase] Purchase succeeded: " + product.definitionId);
        OnPurchaseSucceededEvent.Raise(ProductExtensionMethods::ToTransactionData(product));
    }
    else
    {
        logger->Log("[EngineIAPService::ProcessPurchase] Deferred purchase: " + product.definitionId);
        // A deferred delivery is passed on only with both a transaction id and a receipt;
        // otherwise it is just logged.
        if (!product.transactionId.empty() && product.hasReceipt)
            OnPurchaseSucceededEvent.Raise(ProductExtensionMethods::ToTransactionData(product));
    }
    // Pending keeps the transaction open at the store until ConfirmPendingPurchase is called.
    // Answering it as complete would let the store forget it before the goods are on disk.
    return platform::PurchaseProcessingResult::Pending;
}

void EngineIAPService::OnPurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason)
{
    isProcessingPurchase = false;
    logger->Error(fmt::format("[EngineIAPService::ProcessPurchase] Purchase failed: {} - {}", product.definitionId,
                              platform::NameOf(reason)));
    // This overload has no message from the store, so the name of the reason stands in for it.
    PurchaseFailed(product, reason, platform::NameOf(reason));
}

void EngineIAPService::OnPurchaseFailed(const platform::StoreProduct& product,
                                        const platform::PurchaseFailureDescription& description)
{
    isProcessingPurchase = false;
    logger->Error(fmt::format("[EngineIAPService::ProcessPurchase] Purchase failed: {} - {} - {}", product.definitionId,
                              platform::NameOf(description.reason), description.message));
    PurchaseFailed(product, description.reason, description.message);
}

void EngineIAPService::PurchaseFailed(const platform::StoreProduct& product, PurchaseFailureReason reason,
                                      const std::string& message)
{
    // The game learns of the failure before any fetch starts, so what the fetch brings in arrives
    // after the failed purchase has been reported.
    OnPurchaseFailedEvent.Raise(PurchaseFailResult{product.definitionId, StatusOf(reason), message});
    if (reason != PurchaseFailureReason::DuplicateTransaction &&
        reason != PurchaseFailureReason::ExistingPurchasePending)
        return;

    // The store then delivers the transaction that stood in the way, which takes the deferred path.
    logger->Log("[EngineIAPService::OnPurchaseFailed] Fetching additional products");
    std::vector<platform::StoreProductDefinition> definitions;
    for (const Ref<InAppProduct>& configured : products)
        definitions.push_back({configured->Identifier(), platform::StoreProductType::Consumable});
    // A failure can be reported before a controller exists. The fetch's own callbacks are empty
    // because the awaited result comes through ProcessPurchase.
    if (controller)
        controller->FetchAdditionalProducts(
            std::move(definitions), [] {}, [](platform::InitializationFailureReason) {});
}

void EngineIAPService::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId)
{
    if (!controller)
        return;
    logger->Log(
        fmt::format("[EngineIAPService::ConfirmPendingPurchase] Confirming {} - Tx: {}", productId, transactionId));
    // The waiting list keeps just the two ids, so a product with nothing else filled in is rebuilt
    // for the call.
    controller->ConfirmPendingPurchase(
        platform::StoreProduct{.definitionId = productId, .transactionId = transactionId});
}

} // namespace fizzmere::purchases::iap
