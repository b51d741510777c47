#pragma once

#include "analytics/client/BasicEvent.h"

namespace fizzmere::analytics {
class IAnalytics;
class IExternalAnalytics;
} // namespace fizzmere::analytics

namespace fizzmere::player_state {

struct ItemChangeInfo;

/// The base of the events that report an item received or used.
struct BasicItemsChangedEvent : analytics::BasicEvent
{
    analytics::RequiredParam<int> totalAmount;
    analytics::RequiredParam<std::string> shopItemProduct;

    /// Filled in by a decorator while a level is played.
    analytics::OptionalParam<std::string> levelSessionId;
};

/// Turns the inventory's changes into analytics events.
class InventoryReporter : public Object
{
public:
    InventoryReporter(Ref<analytics::IAnalytics> analytics, Ref<analytics::IExternalAnalytics> externalAnalytics);

    void HandleInventoryChanged(int totalAmount, const ItemChangeInfo& info);
    void HandleUnlimitedItemAdded(const ItemChangeInfo& info, int previousTimeLeft);

    static void RegisterEvents(TypeModule& module);

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<analytics::IExternalAnalytics> externalAnalytics;
};

} // namespace fizzmere::player_state
