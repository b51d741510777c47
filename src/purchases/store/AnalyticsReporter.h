/*
 * Declares how a store purchase is reported to analytics: an interface with a call per step, the
 * rule that picks price and currency, the record for a transaction event, and the class that
 * implements the interface. The first four calls take the product itself, while the other three
 * take a PurchaseEventData, which names the product by identifier and therefore needs the
 * configured catalogue. For a deferred purchase the scheduler logs the unvalidated purchase first,
 * and the notifier logs the deferred one after its observers have run.
 */
#pragma once

#include "core/time/DateTime.h"
#include "purchases/store/PurchaseResults.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
class IExternalAnalytics;
} // namespace fizzmere::analytics

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::purchases::iap {

class InAppProduct;
class IProducts;

/// Reports each step of a store purchase. The device validates nothing: the backend checks "unvalidatedTransaction".
class IAnalyticsReporter : public virtual Object
{
public:
    virtual void LogPurchaseStarted(const std::string& sessionId, const Ref<InAppProduct>& product) = 0;
    virtual void LogPurchaseFailed(const std::string& sessionId, const Ref<InAppProduct>& product,
                                   const std::string& error) = 0;
    virtual void LogPurchaseCancelled(const std::string& sessionId, const Ref<InAppProduct>& product,
                                      const std::string& error) = 0;
    virtual void LogPurchaseSucceeded(const std::string& sessionId, const Ref<InAppProduct>& product,
                                      const std::string& transactionId) = 0;

    // These three look the product up among the configured ones, and report an unknown one instead.
    virtual void LogUnvalidatedPurchase(const PurchaseEventData& data) = 0;
    // The count is of the observers that accepted the purchase and gave rewards, not of those
    // registered: with three registered and one accepting it is 1, and it is 0 when nobody could
    // handle the purchase.
    virtual void LogDeferredPurchase(const PurchaseEventData& data, int numberOfObservers) = 0;
    virtual void LogFirstPurchase(const PurchaseEventData& data) = 0;
};

/// The relay's price: the store's where it has one above 0, else the configured one.
struct CurrencyCodeAndPrice
{
    // Takes the store price as well, so that the currency can follow the same source as the price:
    // by the rule above, a store price of 0 selects the configured currency even if the store
    // names another.
    std::string GetCurrencyCode(double storePrice, const std::string& storeCurrencyCode,
                                const std::string& configuredCurrencyCode) const;
    double GetPrice(double storePrice, double configuredPrice) const;
};

struct TransactionEventData
{
    Ref<InAppProduct> product;
    /// Always 1, and not sent.
    int amount = 1;
    std::string purchaseSessionId;
    std::string transactionId;
    std::string transactionReceipt;
    // Optional, so that a missing order id can be told from an empty one.
    std::optional<std::string> orderId;
    DateTime clientPurchaseTime;
    std::string economyChangeId;
};

class AnalyticsReporter final : public IAnalyticsReporter
{
public:
    AnalyticsReporter(std::string providerName, Ref<analytics::IAnalytics> analytics, Ref<IProducts> products,
                      Ref<analytics::IExternalAnalytics> externalAnalytics, Ref<runtime::ISystemInfo> systemInfo,
                      CurrencyCodeAndPrice currencyCodeAndPrice);

    void LogPurchaseStarted(const std::string& sessionId, const Ref<InAppProduct>& product) override;
    void LogPurchaseFailed(const std::string& sessionId, const Ref<InAppProduct>& product,
                           const std::string& error) override;
    void LogPurchaseCancelled(const std::string& sessionId, const Ref<InAppProduct>& product,
                              const std::string& error) override;
    void LogPurchaseSucceeded(const std::string& sessionId, const Ref<InAppProduct>& product,
                              const std::string& transactionId) override;
    void LogUnvalidatedPurchase(const PurchaseEventData& data) override;
    void LogDeferredPurchase(const PurchaseEventData& data, int numberOfObservers) override;
    void LogFirstPurchase(const PurchaseEventData& data) override;

    static void RegisterEvents(TypeModule& module);

private:
    // The event data holds an identifier and no product, hence this lookup.
    Ref<InAppProduct> GetInAppProduct(const PurchaseEventData& data) const;
    // Takes the product by reference, not as a Ref, so the caller must have found one before it
    // calls.
    void Track(const std::string& name, const PurchaseEventData& data, const InAppProduct& product) const;

    std::string providerName;
    Ref<analytics::IAnalytics> analytics;
    Ref<IProducts> products;
    Ref<analytics::IExternalAnalytics> externalAnalytics;
    Ref<runtime::ISystemInfo> systemInfo;
    CurrencyCodeAndPrice currencyCodeAndPrice;
};

} // namespace fizzmere::purchases::iap
