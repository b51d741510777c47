/*
 * Turns purchases, economy changes and item movements into typed event structs and passes them to
 * the analytics client. Two Summarize helpers fill the fields that related events share, and each
 * logging method wraps that part in the event it sends. RegisterEvents describes the structs and
 * gives the logged ones their event names. The reporter remembers nothing between calls, so events
 * can be joined only by the ids that callers pass in.
 */
#include "purchases/core/AnalyticsReporter.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"

#include <fmt/format.h>

namespace fizzmere::purchases {

using analytics::EventAttribute;
using analytics::OptionalParam;
using analytics::RequiredParam;

namespace {

// Summarize fills these by position. All four are strings, so reordering them would still compile
// but send values under the wrong names.
struct ShopPurchaseEvent
{
    RequiredParam<std::string> rewardPackageId, tag, reward, currencyType;
};

// Adds no fields: a distinct type is what lets RegisterEvents attach a separate event name.
struct ShopPurchaseStartedEvent : ShopPurchaseEvent
{};

// Filled by position after its base part, so a change in the order here must be matched in
// LogPurchaseCompleted.
struct ShopPurchaseCompletedEvent : ShopPurchaseEvent
{
    RequiredParam<bool> deferredPurchase;
    OptionalParam<std::string> purchaseSessionId, transactionId, iapIdentifier;
};

// Only the change id is required. The other parameters may stay unset, as several do when there is
// no context.
struct EconomyChangedEvent
{
    OptionalParam<std::string> sourceCategory, sourceDetails, currencyType, transactionType;
    RequiredParam<std::string> economyChangeId;
    OptionalParam<std::string> milestone, location, featureInstanceId;
};

struct GameItemEvent
{
    OptionalParam<std::string> economyChangeId, domain, gameItemId;
    OptionalParam<int> amount;
};

struct GameItemReceivedEvent : GameItemEvent
{};

struct GameItemUsedEvent : GameItemEvent
{};

ShopPurchaseEvent Summarize(const Purchase& purchase, const std::string& tag)
{
    // Packs the rewards into one string: ids that print as gold and gem, with amounts 5 and 2,
    // give "goldx5,gemx2".
    const std::string rewards = Join(purchase.rewards.items, ",", [](const GameItemAmount& reward) {
        return fmt::format("{}x{}", reward.id.ToString(), reward.amount);
    });
    // The currency is reported as the name of the purchase's type, and the package id is that of
    // the rewards.
    return {purchase.rewards.id, tag, rewards, purchase.PurchaseTypeName()};
}

// Splits the item's id into domain and item, so that events can be grouped by either.
GameItemEvent Summarize(const std::string& economyChangeId, const GameItemAmount& item)
{
    return {economyChangeId, item.id.domain, item.id.item, item.amount};
}

} // namespace

void AnalyticsReporter::LogPurchaseStarted(const Purchase& purchase, const std::string& analyticsTag)
{
    analytics->LogEvent(ShopPurchaseStartedEvent{Summarize(purchase, analyticsTag)});
}

// The tag comes from `info` here but from an argument in LogPurchaseStarted, so the two events
// match only if the caller supplies the same tag to both.
void AnalyticsReporter::LogPurchaseCompleted(const Purchase& purchase, const PurchaseInfoDto& info, bool isDeferred)
{
    // The empty braces at the end leave iapIdentifier unset.
    analytics->LogEvent(ShopPurchaseCompletedEvent{
        Summarize(purchase, info.analyticsTag), isDeferred, info.sessionId, info.transactionDataId, {}});
}

void AnalyticsReporter::LogEconomyChanged(const std::string& economyChangeId, const std::string& purchaseType,
                                          const std::string& transactionType, const std::optional<Context>& context)
{
    EconomyChangedEvent event;
    event.economyChangeId = economyChangeId;
    event.currencyType = purchaseType;
    event.transactionType = transactionType;
    // Without a context, the category, details, milestone, location and feature instance stay
    // unset, and the event is still sent.
    if (context)
    {
        event.sourceCategory = context->sourceCategory;
        event.sourceDetails = context->sourceDetails;
        event.milestone = context->milestone;
        event.location = context->location;
        event.featureInstanceId = context->featureInstanceId;
    }
    analytics->LogEvent(event);
}

// Sends one event per item under the same change id: three items give three events, an empty list
// none.
void AnalyticsReporter::LogItemsDelivered(const std::string& economyChangeId, const std::vector<GameItemAmount>& items)
{
    for (const GameItemAmount& item : items)
        analytics->LogEvent(GameItemReceivedEvent{Summarize(economyChangeId, item)});
}

void AnalyticsReporter::LogItemsUsed(const std::string& economyChangeId, const GameItemAmount& item)
{
    analytics->LogEvent(GameItemUsedEvent{Summarize(economyChangeId, item)});
}

void AnalyticsReporter::RegisterEvents(TypeModule& module)
{
    // Prefix and struct name together form the full name under which a type is registered.
    const std::string prefix = "VelmoraModules.Purchasing.Analytics.";
    // The base has no EventAttribute because it is not logged by itself. The two events below name
    // it as their base instead of listing its four fields again.
    module.Add<ShopPurchaseEvent>(prefix + "ShopPurchaseEvent")
        .Field("RewardPackageId", &ShopPurchaseEvent::rewardPackageId)
        .Field("Tag", &ShopPurchaseEvent::tag)
        .Field("Reward", &ShopPurchaseEvent::reward)
        .Field("CurrencyType", &ShopPurchaseEvent::currencyType);
    module.Add<ShopPurchaseStartedEvent>(prefix + "ShopPurchaseStartedEvent")
        .Base<ShopPurchaseEvent>()
        .Attributes(EventAttribute{"shopPurchaseStarted"});
    module.Add<ShopPurchaseCompletedEvent>(prefix + "ShopPurchaseCompletedEvent")
        .Base<ShopPurchaseEvent>()
        .Attributes(EventAttribute{"shopPurchaseCompleted"})
        .Field("DeferredPurchase", &ShopPurchaseCompletedEvent::deferredPurchase)
        .Field("PurchaseSessionId", &ShopPurchaseCompletedEvent::purchaseSessionId)
        .Field("TransactionId", &ShopPurchaseCompletedEvent::transactionId)
        .Field("IAPIdentifier", &ShopPurchaseCompletedEvent::iapIdentifier);

    // The event's name is set by the attribute and need not follow the struct: this one is
    // "economyChange".
    module.Add<EconomyChangedEvent>(prefix + "EconomyChangedEvent")
        .Attributes(EventAttribute{"economyChange"})
        .Field("SourceCategory", &EconomyChangedEvent::sourceCategory)
        .Field("SourceDetails", &EconomyChangedEvent::sourceDetails)
        .Field("CurrencyType", &EconomyChangedEvent::currencyType)
        .Field("TransactionType", &EconomyChangedEvent::transactionType)
        .Field("EconomyChangeId", &EconomyChangedEvent::economyChangeId)
        .Field("Milestone", &EconomyChangedEvent::milestone)
        .Field("Location", &EconomyChangedEvent::location)
        .Field("FeatureInstanceId", &EconomyChangedEvent::featureInstanceId);

    // Shared by the received and used events, and without an event name for the same reason as
    // ShopPurchaseEvent.
    module.Add<GameItemEvent>(prefix + "GameItemEvent")
        .Field("EconomyChangeId", &GameItemEvent::economyChangeId)
        .Field("Domain", &GameItemEvent::domain)
        .Field("GameItemId", &GameItemEvent::gameItemId)
        .Field("Amount", &GameItemEvent::amount);
    module.Add<GameItemReceivedEvent>(prefix + "GameItemReceivedEvent")
        .Base<GameItemEvent>()
        .Attributes(EventAttribute{"gameItemReceived"});
    module.Add<GameItemUsedEvent>(prefix + "GameItemUsedEvent")
        .Base<GameItemEvent>()
        .Attributes(EventAttribute{"gameItemUsed"});
}

} // namespace fizzmere::purchases
