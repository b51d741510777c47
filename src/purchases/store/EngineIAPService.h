#pragma once

#include "platform/store/PurchasingPackage.h"
#include "purchases/store/DeliveredTransactions.h"
#include "purchases/store/StoreContracts.h"

#include <vector>

// The phone's purchasing package, as the store hears it.

namespace fizzmere::purchases::iap {

class IIAPLogger;
class InAppProduct;

/// The failure of one purchase as the service reports it.
struct PurchaseFailResult
{
    std::string productId;
    PurchaseStatus status = PurchaseStatus::Failed;
    std::string message;
};

/// The store's side of the phone's purchasing package, reduced to plain events.
class IEngineIAPService : public virtual Object
{
public:
    Event<const Ref<ITransactionData>&> OnPurchaseSucceededEvent;
    Event<const PurchaseFailResult&> OnPurchaseFailedEvent;
    Event<const Ref<InitializationFailedResult>&> OnInitializationFailedEvent;
    Event<const Ref<InitializationSucceededResult>&> OnInitializationSucceededEvent;

    virtual void Purchase(const Ref<InAppProduct>& product) = 0;
    virtual void InitializeStore(std::vector<Ref<InAppProduct>> products) = 0;
    virtual Routine UpdateProducts(std::vector<Ref<InAppProduct>> products,
                                   Ref<EnumeratorResult<RequestProductsResult>> result) = 0;
    virtual bool IsInitialized() const = 0;
};

/// Owns the package's store controller and listens to the package. Every delivered transaction is answered as pending:
/// the DeliveredTransactions confirm it once the goods that it bought are on disk.
class EngineIAPService final : public IEngineIAPService,
                               public platform::IStoreListener,
                               public IPendingPurchaseConfirmer
{
public:
    explicit EngineIAPService(Ref<IIAPLogger> logger);

    void Purchase(const Ref<InAppProduct>& product) override;
    void InitializeStore(std::vector<Ref<InAppProduct>> products) override;
    Routine UpdateProducts(std::vector<Ref<InAppProduct>> products,
                           Ref<EnumeratorResult<RequestProductsResult>> result) override;
    bool IsInitialized() const override { return controller != nullptr; }

    void OnInitialized(Ref<platform::IStoreController> storeController) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const platform::StoreProduct& product,
                          const platform::PurchaseFailureDescription& description) override;

    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;

    static platform::StoreProductType ProductTypeOf(const std::string& productType);
    static PurchaseStatus StatusOf(platform::PurchaseFailureReason reason);
    static ProductStoreInfo StoreInfoOf(const platform::StoreProduct& product);

private:
    void PurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason,
                        const std::string& message);

    Ref<IIAPLogger> logger;
    Ref<platform::IStoreController> controller;
    bool isProcessingPurchase = false;
    /// The product of the purchase that isProcessingPurchase stands for.
    std::string purchasingProductId;
    std::vector<Ref<InAppProduct>> products;
};

/// Turns a delivered product into its transaction data.
namespace ProductExtensionMethods {
Ref<ITransactionData> ToTransactionData(const platform::StoreProduct& product);
}

} // namespace fizzmere::purchases::iap
