/*
 * Turns inventory changes into analytics events and registers those events with their field names.
 * A change comes in with the total that it led to; coins and other items then take the same
 * templates on two different bases, and the sign of the change chooses between a used and a
 * received event. Unlimited items have an event of their own, which describes time rather than a
 * count. Coins spent are also passed to the external analytics. The reporter keeps no state
 * between calls, so each event is built from the arguments alone.
 */
#include "player_state/inventory/InventoryEvents.h"

#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryState.h"

#include <type_traits>

namespace fizzmere::player_state {

using analytics::BasicEvent;
using analytics::EventAttribute;
using analytics::OptionalParam;
using analytics::RequiredParam;

namespace {

struct ItemsChangedEvent : BasicItemsChangedEvent
{
    RequiredParam<std::string> itemType;
};

// LogChange fills this by position: the base first, then the amount, the transaction and the
// purchase session. The last two have the same type, so swapping them here would still compile and
// would mix up the two ids.
template <class Base>
struct ReceivedEvent : Base
{
    RequiredParam<int> amountReceived;
    OptionalParam<std::string> transactionId;
    OptionalParam<std::string> purchaseSessionId;
};

template <class Base>
struct UsedEvent : Base
{
    RequiredParam<int> amountUsed;
};

struct UnlimitedItemActivatedEvent : BasicEvent
{
    RequiredParam<std::string> itemType;
    RequiredParam<int> timeUnlimited;
    RequiredParam<bool> currentlyActive;
    RequiredParam<int> totalTimeUnlimited;
    RequiredParam<std::string> shopItemProduct;
};

/// Coins and other items have the same pair of events, on different bases.
template <class Base>
void AddEventPair(TypeModule& module, const std::string& classPrefix, const std::string& eventPrefix)
{
    // The prefixes make up both names: "Coins" and "coins" give the type CoinsReceivedEvent and
    // the event "coinsReceived".
    auto received = module.Add<ReceivedEvent<Base>>("VelmoraModules.Inventory." + classPrefix + "ReceivedEvent");
    received.template Base<Base>()
        .Attributes(EventAttribute{eventPrefix + "Received"})
        .Field("AmountReceived", &ReceivedEvent<Base>::amountReceived)
        .Field("TransactionId", &ReceivedEvent<Base>::transactionId)
        .Field("PurchaseSessionId", &ReceivedEvent<Base>::purchaseSessionId);
    // Of the four, only the coins received carry a category.
    if (std::is_same_v<Base, BasicItemsChangedEvent>)
        received.Attributes(analytics::EventCategoryAttribute{"Inventory"});
    module.Add<UsedEvent<Base>>("VelmoraModules.Inventory." + classPrefix + "UsedEvent")
        .template Base<Base>()
        .Attributes(EventAttribute{eventPrefix + "Used"})
        .Field("AmountUsed", &UsedEvent<Base>::amountUsed);
}

// Expects a change other than zero, since zero would be logged as received. The amount of a used
// event is positive: a change of -3 is logged as 3 used. The negation is done in 64 bits because
// the lowest int has no positive counterpart; it becomes the highest int instead.
template <class Base>
void LogChange(analytics::IAnalytics& analytics, const Base& base, const ItemChangeInfo& info)
{
    if (info.changeByAmount < 0)
        analytics.LogEvent(UsedEvent<Base>{base, NarrowAmount(-std::int64_t{info.changeByAmount})});
    else
        analytics.LogEvent(ReceivedEvent<Base>{base, info.changeByAmount, info.transactionId, info.purchaseSessionId});
}

} // namespace

InventoryReporter::InventoryReporter(Ref<analytics::IAnalytics> analytics,
                                     Ref<analytics::IExternalAnalytics> externalAnalytics)
    : analytics(std::move(analytics)), externalAnalytics(std::move(externalAnalytics))
{}

void InventoryReporter::HandleInventoryChanged(int totalAmount, const ItemChangeInfo& info)
{
    if (!info.productOrCause || info.changeByAmount == 0)
        return;

    const BasicItemsChangedEvent change{{}, totalAmount, info.productOrCause};
    // Only items other than coins carry their id in the event, since the coin events already say
    // by their name what has changed.
    if (info.item != InventoryItem::Coin.value)
        return LogChange(*analytics, ItemsChangedEvent{change, info.item}, info);

    LogChange(*analytics, change, info);
    // The external value keeps its sign, unlike the one in the used event: spending 30 coins
    // tracks -30. Coins received are not tracked there.
    if (info.changeByAmount < 0)
        externalAnalytics->Track("coins_used", info.changeByAmount);
}

// Unlike HandleInventoryChanged, this also logs a change without a cause, with an empty product.
// The previous time must be read before the new time is added, or the total would count it twice:
// 600 seconds left and 1800 added give a total of 2400, marked as currently active.
void InventoryReporter::HandleUnlimitedItemAdded(const ItemChangeInfo& info, int previousTimeLeft)
{
    analytics->LogEvent(UnlimitedItemActivatedEvent{
        .itemType = info.item,
        .timeUnlimited = info.changeByAmount,
        .currentlyActive = previousTimeLeft > 0,
        .totalTimeUnlimited = NarrowAmount(std::int64_t{previousTimeLeft} + info.changeByAmount),
        .shopItemProduct = info.productOrCause.value_or(""),
    });
}

// The two base types get no event name, as they are only logged through the received and used
// events built on them.
void InventoryReporter::RegisterEvents(TypeModule& module)
{
    module.Add<BasicItemsChangedEvent>("VelmoraModules.Inventory.BasicItemsChangedEvent")
        .Base<BasicEvent>()
        .Field("TotalAmount", &BasicItemsChangedEvent::totalAmount)
        .Field("ShopItemProduct", &BasicItemsChangedEvent::shopItemProduct)
        .Field("LevelSessionId", &BasicItemsChangedEvent::levelSessionId);
    module.Add<ItemsChangedEvent>("VelmoraModules.Inventory.ItemsChangedEvent")
        .Base<BasicItemsChangedEvent>()
        .Field("ItemType", &ItemsChangedEvent::itemType);
    AddEventPair<BasicItemsChangedEvent>(module, "Coins", "coins");
    AddEventPair<ItemsChangedEvent>(module, "Items", "items");

    module.Add<UnlimitedItemActivatedEvent>("VelmoraModules.Inventory.UnlimitedItemActivatedEvent")
        .Base<BasicEvent>()
        .Attributes(EventAttribute{"unlimitedItemActivated"})
        .Field("ItemType", &UnlimitedItemActivatedEvent::itemType)
        .Field("TimeUnlimited", &UnlimitedItemActivatedEvent::timeUnlimited)
        .Field("CurrentlyActive", &UnlimitedItemActivatedEvent::currentlyActive)
        .Field("TotalTimeUnlimited", &UnlimitedItemActivatedEvent::totalTimeUnlimited)
        .Field("ShopItemProduct", &UnlimitedItemActivatedEvent::shopItemProduct);
}

} // namespace fizzmere::player_state
