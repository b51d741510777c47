#pragma once

#include "core/time/TimeSpan.h"
#include "player_state/inventory/IInventoryService.h"

namespace fizzmere::player_state {

class ITimeTracker;
class ITimer;
class InventoryReporter;

/// A budget of time for each item, during which it can be used freely. The item's amount is not touched.
class IUnlimitedItemsService : public virtual Object
{
public:
    Event<const std::string&> UnlimitedItemAdded;
    Event<const std::string&> UnlimitedItemExpired;

    /// On top of what is left. Throws for a negative time and for an item without a definition.
    virtual void Add(const std::string& item, TimeSpan time, const AnalyticsTag& analyticsTag = "",
                     const std::string& purchaseSessionId = {}, const std::string& purchaseTransactionId = {}) = 0;

    /// In whole seconds.
    virtual TimeSpan GetTimeLeft(const std::string& item) const = 0;
    bool Exists(const std::string& item) const { return GetTimeLeft(item) > TimeSpan(); }
};

class UnlimitedItemsService : public IUnlimitedItemsService
{
public:
    UnlimitedItemsService(Ref<IInventoryService> inventory, Ref<ITimeTracker> timeTracker,
                          Ref<InventoryReporter> reporter);

    static std::string TimerKey(const std::string& item);

    void Add(const std::string& item, TimeSpan time, const AnalyticsTag& analyticsTag,
             const std::string& purchaseSessionId, const std::string& purchaseTransactionId) override;
    TimeSpan GetTimeLeft(const std::string& item) const override;

private:
    void OnTimerExpired(const Ref<ITimer>& timer);

    Ref<IInventoryService> inventory;
    Ref<ITimeTracker> timeTracker;
    Ref<InventoryReporter> reporter;
};

/// The same by the game's item type.
class IUnlimitedItems : public virtual Object
{
public:
    explicit IUnlimitedItems(Ref<IUnlimitedItemsService> service);

    Event<const InventoryItem&> TimeExpired;
    Event<const InventoryItem&> UnlimitedItemActivated;

    int GetTimeLeftInSeconds(const InventoryItem& item) const
    {
        return static_cast<int>(service->GetTimeLeft(item).TotalSeconds());
    }

private:
    Ref<IUnlimitedItemsService> service;
};

} // namespace fizzmere::player_state
