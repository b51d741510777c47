#pragma once

#include "purchases/store/TransactionData.h"

#include <optional>
#include <string>
#include <vector>

// How a purchase or the store's initialization ended.

namespace fizzmere::purchases::iap {

/// The stored numbers are also those of the analytics.
enum class PurchaseStatus
{
    Succeeded = 0,
    /// Nothing in the game produces this one or Deferred; a store may.
    Initiated = 1,
    Failed = 2,
    Cancelled = 3,
    AnotherPurchaseInProgress = 4,
    Deferred = 5,
};

/// A success made by the store carries "" as its error; that of a ready initialization carries none.
struct Result
{
    bool succeeded = false;
    std::optional<std::string> error{};
};

/// What a store's product details are: all texts, as the store gives them.
struct ProductStoreInfo
{
    std::string productIdentifier;
    std::string title;
    std::string description;
    /// In the invariant number format, such as 0.99.
    std::string price;
    std::string currencySymbol;
    /// ISO 4217, such as EUR.
    std::string currencyCode;
    /// As the store shows it, with the currency.
    std::string formattedPrice;
};

struct RequestProductsResult : Result
{
    /// May hold more or fewer products than were asked for.
    std::vector<ProductStoreInfo> storeProductsReceived{};
};

/// Unless it succeeded, it carries an EmptyTransactionData, never none.
struct PurchaseResult
{
    static PurchaseResult Unsuccessful(PurchaseStatus status, std::string error, std::string sessionId);

    /// An unset holder reads as failed, never as paid.
    PurchaseStatus status = PurchaseStatus::Failed;
    std::string error{};
    std::string sessionId{};
    Ref<ITransactionData> transactionData = New<EmptyTransactionData>();
};

/// Told to whoever listens to the store's successes.
struct SucceededPurchase
{
    /// The product's store identifier.
    std::string fullIdentifer;
    /// The configured price, in the catalogue's currency.
    float price = 0;
    std::string sessionId;
};

/// One purchase outcome on its way between the store's listener, the deferred purchases and analytics.
struct PurchaseEventData
{
    std::string productIdentifier;
    /// "" when the purchase arrived outside any session.
    std::string sessionId;
    Ref<ITransactionData> transactionData;
    PurchaseStatus status = PurchaseStatus::Failed;
    /// That of the game's purchase that asked for it; "" when there is none.
    std::string economyChangeId;
};

class IInitializationResult : public virtual Object
{};

class InitializationSucceededResult final : public IInitializationResult
{};

class InitializationFailedResult final : public IInitializationResult
{
public:
    explicit InitializationFailedResult(std::string errorMessage) : errorMessage(std::move(errorMessage)) {}

    std::string errorMessage;
};

/// Throws "Unknown result type" for any other kind, and for none.
Result ToIResult(const Ref<IInitializationResult>& result);

class IInitializerStatus : public virtual Object
{
public:
    virtual bool IsReady() const = 0;
    virtual const std::string& Error() const = 0;
};

class InitializerStatus final : public IInitializerStatus
{
public:
    bool IsReady() const override { return isReady; }
    const std::string& Error() const override { return error; }

private:
    bool isReady = false;
    std::string error;
};

} // namespace fizzmere::purchases::iap
