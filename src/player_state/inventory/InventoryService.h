/*
 * Implements the inventory on top of the user settings, with a second record of the amounts to
 * tell which ones a synchronization has changed. Direct changes update both.
 */
#pragma once

#include "player_state/inventory/IInventoryService.h"

namespace fizzmere::player_state {

class IUserSettings;
class InventoryReporter;
class InventoryState;

/// Keeps the settings document's copy of the amounts up to date itself (the InventorySettingsSyncController).
class InventoryService : public IInventoryService
{
public:
    InventoryService(Ref<InventoryItemsDefinitions> definitions, Ref<IUserSettings> userSettings,
                     Ref<InventoryReporter> reporter);

    void Add(const std::string& item, int amount, const AnalyticsTag& analyticsTag,
             const std::string& purchaseSessionId, const std::string& purchaseTransactionId) override;
    void Consume(const std::string& item, int amount, const AnalyticsTag& analyticsTag) override;
    void Set(const std::string& item, int amount, const AnalyticsTag& analyticsTag) override;
    int GetAmount(const std::string& item) const override;

private:
    const InventoryItemsDefinitions& Definitions() const override { return *definitions; }

    // Takes 64 bits so that callers can pass a sum or difference that doesn't fit an int; storing
    // it narrows it.
    void Change(std::int64_t newAmount, const ItemChangeInfo& info);
    void AnnounceMergedAmounts();

    Ref<InventoryItemsDefinitions> definitions;
    Ref<IUserSettings> userSettings;
    Ref<InventoryReporter> reporter;
    // Belongs to the settings. AnnounceMergedAmounts relies on a synchronization merging into this
    // same object. Must stay declared before announced, which is initialized from it.
    Ref<InventoryState> state;

    /// The amounts as listeners last heard of them.
    OrderedMap<std::string, int> announced;
};

} // namespace fizzmere::player_state
