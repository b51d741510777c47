/*
 * Turns the stages of a store purchase into analytics events. Started, failed, cancelled and
 * succeeded purchases are logged straight from the product that the caller passes. The
 * unvalidated, deferred and first purchase reports get only the purchase data, so they first look
 * the product up by its id and stop if it is unknown. The unvalidated and first purchase reports
 * also go to the external analytics, by way of Track(). RegisterEvents() gives the event types
 * their names and fields.
 */
#include "purchases/store/AnalyticsReporter.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "purchases/store/InAppProduct.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::purchases::iap {

using analytics::EventAttribute;
using analytics::OptionalParam;
using analytics::RequiredParam;

namespace {

// The part shared by the four events that follow a purchase session. They add at most one field
// and are built with nested braces: the inner pair calls the constructor here, the rest fills the
// field.
struct PurchaseBasicEvent
{
    // Has to be spelled out, because the constructor below suppresses the implicit one.
    PurchaseBasicEvent() = default;
    PurchaseBasicEvent(const std::string& sessionId, const InAppProduct& product)
        : purchaseSessionId(sessionId),
          productId(product.Identifier()),
          price(product.GetIntConvertedVelmoraInfoPrice()),
          localCurrencyCode(product.GetCurrencyCode()),
          localPrice(product.GetParsedLocalPrice())
    {}

    RequiredParam<std::string> purchaseSessionId, productId;
    // A whole number converted from the product's configured information, while localPrice below
    // is parsed from the product's local price. The two needn't be in the same currency.
    RequiredParam<int> price;
    OptionalParam<std::string> localCurrencyCode;
    OptionalParam<double> localPrice;
};

struct PurchaseStartedEvent : PurchaseBasicEvent
{};

struct PurchaseFailedEvent : PurchaseBasicEvent
{
    RequiredParam<std::string> error;
};

struct PurchaseCancelledEvent : PurchaseBasicEvent
{
    RequiredParam<std::string> error;
};

struct PurchaseSucceededEvent : PurchaseBasicEvent
{
    RequiredParam<std::string> transactionId;
};

// Stands apart from PurchaseBasicEvent and has no session id. LogDeferredPurchase() fills it by
// position, so the order of the fields must match the order there.
struct PurchaseDeferredEvent
{
    RequiredParam<std::string> transactionId;
    RequiredParam<int> numObservers;
    RequiredParam<std::string> productId;
    RequiredParam<int> price;
    OptionalParam<std::string> localCurrencyCode;
    OptionalParam<double> localPrice;
};

// Sent when a purchase names a product that the configuration doesn't define. It is filled by
// position and all four fields are text, so a changed order would still compile and report values
// under the wrong names.
struct PurchaseSuccessfulUnknownIdentifier
{
    RequiredParam<std::string> productId, purchaseSessionId, transactionId, transactionData;
};

// What a transaction report says about the product, the transaction and the store; Summarize()
// fills all of it.
struct TransactionBasicEvent
{
    RequiredParam<std::string> transactionName, productId, purchaseSessionId, transactionId, transactionReceipt;
    RequiredParam<int> price;
    RequiredParam<DateTime> clientPurchasedTimestamp;
    OptionalParam<std::string> localCurrencyCode;
    OptionalParam<double> localPrice;
    OptionalParam<std::string> orderId;
    RequiredParam<std::string> store;
};

// Adds what only the unvalidated report carries. These fields are all optional and are set one by
// one after the base has been filled.
struct UnvalidatedTransactionEvent : TransactionBasicEvent
{
    OptionalParam<bool> validateTransaction;
    OptionalParam<std::string> transactionSignature, iapProvider, bundleIdentifier, advertisingId, economyChangeId;
};

// Fills the common part only: the economy change id in the data is left for the caller to copy.
// The product must not be null, which the caller has checked.
TransactionBasicEvent Summarize(const TransactionEventData& data, const runtime::ISystemInfo& systemInfo)
{
    const InAppProduct& product = *data.product;
    TransactionBasicEvent event;
    // A product titled "Coins" is reported as "IAP - Coins".
    event.transactionName = "IAP - " + product.Title();
    event.productId = product.Identifier();
    event.purchaseSessionId = data.purchaseSessionId;
    event.transactionId = data.transactionId;
    event.transactionReceipt = data.transactionReceipt;
    event.price = product.GetIntConvertedVelmoraInfoPrice();
    event.clientPurchasedTimestamp = data.clientPurchaseTime;
    event.localCurrencyCode = product.GetCurrencyCode();
    event.localPrice = product.GetParsedLocalPrice();
    event.orderId = data.orderId;
    event.store = systemInfo.GetStore();
    return event;
}

} // namespace

// Uses the same test as GetPrice(), so that the currency and the amount come from one source as
// long as both get the same store price. With 4.99 EUR from the store and 5.99 USD configured, the
// pair is EUR and 4.99; with a store price of 0 it is USD and 5.99.
std::string CurrencyCodeAndPrice::GetCurrencyCode(double storePrice, const std::string& storeCurrencyCode,
                                                  const std::string& configuredCurrencyCode) const
{
    return storePrice > 0 ? storeCurrencyCode : configuredCurrencyCode;
}

// Zero and negative prices count as no store price.
double CurrencyCodeAndPrice::GetPrice(double storePrice, double configuredPrice) const
{
    return storePrice > 0 ? storePrice : configuredPrice;
}

AnalyticsReporter::AnalyticsReporter(std::string providerName, Ref<analytics::IAnalytics> analytics,
                                     Ref<IProducts> products, Ref<analytics::IExternalAnalytics> externalAnalytics,
                                     Ref<runtime::ISystemInfo> systemInfo, CurrencyCodeAndPrice currencyCodeAndPrice)
    : providerName(std::move(providerName)),
      analytics(std::move(analytics)),
      products(std::move(products)),
      externalAnalytics(std::move(externalAnalytics)),
      systemInfo(std::move(systemInfo)),
      currencyCodeAndPrice(currencyCodeAndPrice)
{}

// This and the next three methods dereference the product without a lookup or a test, so the
// caller must pass one.
void AnalyticsReporter::LogPurchaseStarted(const std::string& sessionId, const Ref<InAppProduct>& product)
{
    analytics->LogEvent(PurchaseStartedEvent{{sessionId, *product}});
}

void AnalyticsReporter::LogPurchaseFailed(const std::string& sessionId, const Ref<InAppProduct>& product,
                                          const std::string& error)
{
    analytics->LogEvent(PurchaseFailedEvent{{sessionId, *product}, error});
}

// Has the same content as a failure, but goes out as an event of its own, so that the two can be
// counted apart.
void AnalyticsReporter::LogPurchaseCancelled(const std::string& sessionId, const Ref<InAppProduct>& product,
                                             const std::string& error)
{
    analytics->LogEvent(PurchaseCancelledEvent{{sessionId, *product}, error});
}

void AnalyticsReporter::LogPurchaseSucceeded(const std::string& sessionId, const Ref<InAppProduct>& product,
                                             const std::string& transactionId)
{
    analytics->LogEvent(PurchaseSucceededEvent{{sessionId, *product}, transactionId});
}

// Searches the configured products for the purchase's id. A miss is logged on each call, so
// reporting one unknown purchase through two methods sends that event twice. Callers must handle
// the null result.
Ref<InAppProduct> AnalyticsReporter::GetInAppProduct(const PurchaseEventData& data) const
{
    for (const Ref<InAppProduct>& product : products->GetConfigDefinedProducts())
        if (product->Identifier() == data.productIdentifier)
            return product;
    // The transaction's information is optional, but the event's field is required, so a missing
    // one is sent as empty text.
    analytics->LogEvent(PurchaseSuccessfulUnknownIdentifier{
        data.productIdentifier, data.sessionId, data.transactionData->Id(), data.transactionData->Info().value_or("")});
    return nullptr;
}

// Builds the record for the external analytics. Unlike the events above, it falls back to the
// configured price and currency when the product has no local price.
void AnalyticsReporter::Track(const std::string& name, const PurchaseEventData& data, const InAppProduct& product) const
{
    // Passed to both choices below, which keeps the currency and the amount in step.
    const double localPrice = product.GetParsedLocalPrice();
    const analytics::InAppPurchaseDTO record{
        .identifier = product.Identifier(),
        .title = product.Title(),
        .currencyCode = currencyCodeAndPrice.GetCurrencyCode(localPrice, product.GetCurrencyCode(),
                                                             product.VelmoraInfo().currencyCode),
        .localPrice = currencyCodeAndPrice.GetPrice(localPrice, product.VelmoraInfo().price),
        .transactionId = data.transactionData->Id(),
        .transactionReceipt = data.transactionData->Receipt(),
        .transactionSignature = data.transactionData->Signature(),
    };
    // The record travels as an Any, so a receiver has to ask for exactly this type.
    externalAnalytics->Track(name, Any(record));
}

void AnalyticsReporter::LogUnvalidatedPurchase(const PurchaseEventData& data)
{
    // For an unknown product neither report goes out; the lookup has already logged the miss.
    const Ref<InAppProduct> product = GetInAppProduct(data);
    if (!product)
        return;

    // Dereferenced without a test, so the purchase must carry its transaction data.
    const ITransactionData& transaction = *data.transactionData;
    // The purchase time is the moment of this report by the device's clock, not a time given by
    // the store. A purchase that is delivered late therefore carries the later time.
    const TransactionEventData transactionData{
        .product = product,
        .purchaseSessionId = data.sessionId,
        .transactionId = transaction.Id(),
        .transactionReceipt = transaction.Receipt(),
        .orderId = transaction.OrderId(),
        .clientPurchaseTime = Clock::UtcNow(),
        .economyChangeId = data.economyChangeId,
    };
    // The summary becomes the base part of the event; the fields added by the derived type start
    // out unset.
    UnvalidatedTransactionEvent event{Summarize(transactionData, *systemInfo)};
    event.validateTransaction = true;
    event.transactionSignature = transaction.Signature();
    event.iapProvider = providerName;
    event.bundleIdentifier = systemInfo->GetPackageName();
    event.advertisingId = systemInfo->GetAdvertisingId();
    // Not part of the summary, so it is copied here.
    event.economyChangeId = transactionData.economyChangeId;
    analytics->LogEvent(event);

    // Goes out after the analytics event. The two can differ in price: the event has the parsed
    // local price as it is, the record may have the configured one.
    Track("in_app_purchase", data, *product);
}

// The number of observers is reported as the caller gives it. The values follow the order of the
// event's fields.
void AnalyticsReporter::LogDeferredPurchase(const PurchaseEventData& data, int numberOfObservers)
{
    const Ref<InAppProduct> product = GetInAppProduct(data);
    if (!product)
        return;
    analytics->LogEvent(PurchaseDeferredEvent{data.transactionData->Id(), numberOfObservers, product->Identifier(),
                                              product->GetIntConvertedVelmoraInfoPrice(), product->GetCurrencyCode(),
                                              product->GetParsedLocalPrice()});
}

// Doesn't check that this is the first purchase; the caller decides that. Only the external
// analytics are told.
void AnalyticsReporter::LogFirstPurchase(const PurchaseEventData& data)
{
    if (const Ref<InAppProduct> product = GetInAppProduct(data))
        Track("first_purchase", data, *product);
}

// Registers each type under a prefixed name, with the event's own name in the attribute. A field's
// registered name is the string given here, not the C++ member, so renaming a member doesn't
// change it.
void AnalyticsReporter::RegisterEvents(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.InAppPurchase.Analytics.";
    // Has no event attribute: it is registered for the fields that the four events below take over
    // through Base.
    module.Add<PurchaseBasicEvent>(prefix + "PurchaseBasicEvent")
        .Field("PurchaseSessionId", &PurchaseBasicEvent::purchaseSessionId)
        .Field("ProductId", &PurchaseBasicEvent::productId)
        .Field("Price", &PurchaseBasicEvent::price)
        .Field("LocalCurrencyCode", &PurchaseBasicEvent::localCurrencyCode)
        .Field("LocalPrice", &PurchaseBasicEvent::localPrice);
    module.Add<PurchaseStartedEvent>(prefix + "PurchaseStartedEvent")
        .Base<PurchaseBasicEvent>()
        .Attributes(EventAttribute{"purchaseStarted"});
    module.Add<PurchaseFailedEvent>(prefix + "PurchaseFailedEvent")
        .Base<PurchaseBasicEvent>()
        .Attributes(EventAttribute{"purchaseFailed"})
        .Field("Error", &PurchaseFailedEvent::error);
    module.Add<PurchaseCancelledEvent>(prefix + "PurchaseCancelledEvent")
        .Base<PurchaseBasicEvent>()
        .Attributes(EventAttribute{"purchaseCancelled"})
        .Field("Error", &PurchaseCancelledEvent::error);
    module.Add<PurchaseSucceededEvent>(prefix + "PurchaseSucceededEvent")
        .Base<PurchaseBasicEvent>()
        .Attributes(EventAttribute{"purchaseSucceeded"})
        .Field("TransactionId", &PurchaseSucceededEvent::transactionId);
    // Has no base, so it lists the product and price fields itself.
    module.Add<PurchaseDeferredEvent>(prefix + "PurchaseDeferredEvent")
        .Attributes(EventAttribute{"purchaseDeferred"})
        .Field("TransactionId", &PurchaseDeferredEvent::transactionId)
        .Field("NumObservers", &PurchaseDeferredEvent::numObservers)
        .Field("ProductId", &PurchaseDeferredEvent::productId)
        .Field("Price", &PurchaseDeferredEvent::price)
        .Field("LocalCurrencyCode", &PurchaseDeferredEvent::localCurrencyCode)
        .Field("LocalPrice", &PurchaseDeferredEvent::localPrice);
    // The only event here that turns validation off.
    module.Add<PurchaseSuccessfulUnknownIdentifier>(prefix + "PurchaseSuccessfulUnknownIdentifier")
        .Attributes(EventAttribute{.eventName = "purchaseSuccessfulUnknownIdentifier", .validationRequired = false})
        .Field("ProductId", &PurchaseSuccessfulUnknownIdentifier::productId)
        .Field("PurchaseSessionId", &PurchaseSuccessfulUnknownIdentifier::purchaseSessionId)
        .Field("TransactionId", &PurchaseSuccessfulUnknownIdentifier::transactionId)
        .Field("TransactionData", &PurchaseSuccessfulUnknownIdentifier::transactionData);
    // Like PurchaseBasicEvent, a base without an event name of its own.
    module.Add<TransactionBasicEvent>(prefix + "TransactionBasicEvent")
        .Field("TransactionName", &TransactionBasicEvent::transactionName)
        .Field("ProductId", &TransactionBasicEvent::productId)
        .Field("PurchaseSessionId", &TransactionBasicEvent::purchaseSessionId)
        .Field("TransactionId", &TransactionBasicEvent::transactionId)
        .Field("TransactionReceipt", &TransactionBasicEvent::transactionReceipt)
        .Field("Price", &TransactionBasicEvent::price)
        .Field("ClientPurchasedTimestamp", &TransactionBasicEvent::clientPurchasedTimestamp)
        .Field("LocalCurrencyCode", &TransactionBasicEvent::localCurrencyCode)
        .Field("LocalPrice", &TransactionBasicEvent::localPrice)
        .Field("OrderId", &TransactionBasicEvent::orderId)
        .Field("Store", &TransactionBasicEvent::store);
    // Inherits the transaction's fields and lists only its own. "IAPProvider" differs from the
    // member in more than its first letter, so the registered names can't be derived by a simple
    // rule.
    module.Add<UnvalidatedTransactionEvent>(prefix + "UnvalidatedTransactionEvent")
        .Base<TransactionBasicEvent>()
        .Attributes(EventAttribute{"unvalidatedTransaction"})
        .Field("ValidateTransaction", &UnvalidatedTransactionEvent::validateTransaction)
        .Field("TransactionSignature", &UnvalidatedTransactionEvent::transactionSignature)
        .Field("IAPProvider", &UnvalidatedTransactionEvent::iapProvider)
        .Field("BundleIdentifier", &UnvalidatedTransactionEvent::bundleIdentifier)
        .Field("AdvertisingId", &UnvalidatedTransactionEvent::advertisingId)
        .Field("EconomyChangeId", &UnvalidatedTransactionEvent::economyChangeId);
}

} // namespace fizzmere::purchases::iap
