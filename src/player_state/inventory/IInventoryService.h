#pragma once

#include "core/object/Event.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryItemMetaData.h"

#include <optional>

// The player's countable items: coins, lives, boosters and the rest.

namespace fizzmere::player_state {

/// Names the cause of a change for analytics. A change without one is not logged; one with an empty tag is.
using AnalyticsTag = std::optional<std::string>;

struct ItemChangeInfo
{
    std::string item;

    /// Negative when consumed. For a Set, and for the cause "merge", it is the new amount instead.
    int changeByAmount = 0;
    AnalyticsTag productOrCause;
    std::optional<std::string> purchaseSessionId;
    std::optional<std::string> transactionId;
};

/// The player's countable items. Each change is logged, then raised, then saved.
class IInventoryService : public virtual Object
{
public:
    /// Also for each amount that a synchronization has changed.
    Event<const ItemChangeInfo&> InventoryChanged;

    /// Ignores an item without a definition. Throws for a negative amount.
    virtual void Add(const std::string& item, int amount, const AnalyticsTag& analyticsTag,
                     const std::string& purchaseSessionId = {}, const std::string& purchaseTransactionId = {}) = 0;

    /// Does nothing when the player has less. Throws for a negative amount.
    virtual void Consume(const std::string& item, int amount, const AnalyticsTag& analyticsTag) = 0;
    virtual void Set(const std::string& item, int amount, const AnalyticsTag& analyticsTag) = 0;
    virtual int GetAmount(const std::string& item) const = 0;

    bool DoesItemExist(const std::string& item) const { return Definitions().HasItem(item); }

    /// Throws unless the item has a definition.
    void RequireItem(const std::string& item) const;

    /// Empty when the item is unknown or its definition is no T.
    template <class T = InventoryItemMetaData>
    Ref<T> GetItemMetaData(const std::string& item) const
    {
        return Definitions().GetItemMetaData<T>(item);
    }

    template <class T = InventoryItemMetaData>
    std::vector<Ref<T>> GetAllItemsMetaData() const
    {
        return Definitions().GetAllItemsMetaData<T>();
    }

protected:
    virtual const InventoryItemsDefinitions& Definitions() const = 0;
};

} // namespace fizzmere::player_state
