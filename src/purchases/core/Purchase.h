#pragma once

#include "purchases/core/GameItems.h"

namespace fizzmere::purchases {

/// What a purchase takes from the player. Only analytics reads it: each handler collects its own price.
struct Cost
{
    /// Holds one blank amount, which is reported as a used item.
    static Cost Free() { return {.gameItemCosts = {GameItemAmount{}}}; }

    std::vector<GameItemAmount> gameItemCosts{};
    std::optional<std::string> itemId{};
};

/// A package of rewards and a way of paying for it. Each derived class has its own IPurchaseHandler.
class Purchase : public Object
{
public:
    explicit Purchase(GameItemsPackage rewards = {}) : rewards(std::move(rewards)) {}

    /// The currency, as analytics names it.
    virtual std::string PurchaseTypeName() const = 0;
    virtual Cost GetCost() const = 0;

    /// That of the first such reward; 0 when there is none.
    int Amount(const std::string& itemInAnyDomain) const;

    GameItemsPackage rewards;
};

class FreePurchase : public Purchase
{
public:
    using Purchase::Purchase;

    std::string PurchaseTypeName() const override { return "Free"; }
    Cost GetCost() const override { return Cost::Free(); }
};

class CoinPurchase : public Purchase
{
public:
    explicit CoinPurchase(int coinPrice = 0, GameItemsPackage rewards = {})
        : Purchase(std::move(rewards)), coinPrice(coinPrice)
    {}

    std::string PurchaseTypeName() const override { return "Coin"; }

    /// The reports know this domain in lower case, unlike the consumer's.
    Cost GetCost() const override { return {.gameItemCosts = {{{"inventory", "Coin"}, coinPrice}}}; }

    int coinPrice;
};

class IAPPurchase : public Purchase
{
public:
    explicit IAPPurchase(std::string iapIdentifier = {}, GameItemsPackage rewards = {})
        : Purchase(std::move(rewards)), iapIdentifier(std::move(iapIdentifier))
    {}

    std::string PurchaseTypeName() const override { return "IAP"; }
    Cost GetCost() const override { return {.itemId = iapIdentifier}; }

    /// The store's id: the app's prefix followed by the identifier; an empty identifier stays empty.
    std::string FullIAPIdentifier() const;

    /// The product's id without the app's prefix.
    std::string iapIdentifier;
};

/// Why a transaction happens, for analytics.
struct Context
{
    std::string sourceCategory{};
    std::string sourceDetails{};
    std::string milestone{};

    /// Also the purchase's analytics tag, and the origin that the consumers are told.
    std::string location{};
    std::string featureInstanceId{};
};

/// Unsuccessful until a handler says otherwise. Only the store sets the ids.
struct CompletedPurchaseResult
{
    bool success = false;
    std::optional<std::string> transactionDataId{};
    std::optional<std::string> sessionId{};
    std::optional<std::string> iapIdentifier{};
};

/// Whether a purchase went through, for callers that need no more.
struct PurchaseResult
{
    bool success = false;
};

void RegisterPurchaseTypes(TypeModule& module);

} // namespace fizzmere::purchases
