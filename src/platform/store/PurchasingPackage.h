#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <string>
#include <vector>

// The products of the app store, their prices and the ways a purchase can fail.

namespace fizzmere::platform {

enum class StoreProductType
{
    Consumable,
    NonConsumable,
    Subscription,
};

struct StoreProductDefinition
{
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

/// What the store shows of a product, in the player's currency.
struct StoreProductMetadata
{
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;

    /// The price as a decimal number in invariant form, such as "0.99".
    std::string localizedPrice;
};

/// A product as the store knows it, with the receipt of its unfinished transaction if it has one.
struct StoreProduct
{
    std::string definitionId;
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionId;
    bool appleProductIsRestored = false;
    StoreProductMetadata metadata;
};

enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    /// The player chose to pay later: the transaction waits for an approval and nothing is charged yet.
    PurchaseDeferred,
    Unknown,
};

struct PurchaseFailureDescription
{
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

enum class InitializationFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

/// The answer to a delivered purchase. A pending one stays unfinished, and is delivered again, until it is confirmed.
enum class PurchaseProcessingResult
{
    Complete,
    Pending,
};

// The names that the store's logs and failures carry.
std::string NameOf(PurchaseFailureReason reason);
std::string NameOf(InitializationFailureReason reason);

/// The store once it is initialized. Its answers come in later frames, through the listener.
class IStoreController : public virtual Object
{
public:
    virtual void InitiatePurchase(const std::string& productId) = 0;

    /// The store delivers every unfinished transaction again once it knows the products.
    virtual void FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> success,
                                         std::function<void(InitializationFailureReason)> failure) = 0;

    /// Every product that the store knows of those it was asked for, in the order it was asked.
    virtual std::vector<StoreProduct> Products() const = 0;

    /// Finishes a transaction that its delivery left pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

/// Hears the store. Every call comes on the main thread, at the start of a frame.
class IStoreListener : public virtual Object
{
public:
    virtual void OnInitialized(Ref<IStoreController> controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
};

/// The phone's purchasing package and the online services it stands on.
class IPurchasingPackage
{
public:
    virtual ~IPurchasingPackage() = default;

    /// Starts the online services once; later calls do nothing.
    virtual void StartServices() = 0;
    virtual bool HaveServicesStarted() const = 0;

    /// The listener hears exactly one of its initialization callbacks for each call, unless the store stays silent.
    virtual void Initialize(Weak<IStoreListener> listener, std::vector<StoreProductDefinition> products) = 0;
};

/// This process's package, which is the StoreStandIn.
IPurchasingPackage& PurchasingPackage();

} // namespace fizzmere::platform
