/*
 * Applies changes to the player's amounts and tells the rest of the game about them. Add, Consume
 * and Set all end in Change, which stores, reports, raises and saves in that order. Amounts
 * changed by a synchronization take another path: they are compared with those last announced, and
 * only the differences are raised, without analytics or a save.
 */
#include "player_state/inventory/InventoryService.h"

#include "core/Error.h"
#include "player_state/inventory/InventoryEvents.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/settings/IUserSettings.h"

namespace fizzmere::player_state {

InventoryService::InventoryService(Ref<InventoryItemsDefinitions> definitions, Ref<IUserSettings> userSettings,
                                   Ref<InventoryReporter> reporter)
    : definitions(std::move(definitions)),
      userSettings(userSettings),
      reporter(std::move(reporter)),
      state(userSettings->GetSettings<InventoryState>()),
      announced(state->items)
{
    userSettings->SettingsSynced.Subscribe(this, &InventoryService::AnnounceMergedAmounts);
}

void InventoryService::Add(const std::string& item, int amount, const AnalyticsTag& analyticsTag,
                           const std::string& purchaseSessionId, const std::string& purchaseTransactionId)
{
    if (amount < 0)
        throw Error(ErrorKind::Argument, "Should not Add Negative amount");
    // Summed in 64 bits, so that a full stack cannot overflow: 2147483647 plus 1 is stored as
    // 2147483647.
    if (DoesItemExist(item))
        Change(std::int64_t{GetAmount(item)} + amount,
               {item, amount, analyticsTag, purchaseSessionId, purchaseTransactionId});
}

void InventoryService::Consume(const std::string& item, int amount, const AnalyticsTag& analyticsTag)
{
    // A negative amount is taken as a grant, reported as the positive change it is.
    if (GetAmount(item) >= amount)
        Change(std::int64_t{GetAmount(item)} - amount, {item, NarrowAmount(-std::int64_t{amount}), analyticsTag});
}

void InventoryService::Set(const std::string& item, int amount, const AnalyticsTag& analyticsTag)
{
    Change(amount, {item, amount, analyticsTag});
}

int InventoryService::GetAmount(const std::string& item) const
{
    return state->Get(item);
}

void InventoryService::Change(std::int64_t newAmount, const ItemChangeInfo& info)
{
    state->Set(info.item, newAmount);

    // Only this item: a merge may have changed others that are still to be announced.
    announced[info.item] = GetAmount(info.item);
    // The amount is read back rather than taken from newAmount, which may have been narrowed when
    // stored.
    reporter->HandleInventoryChanged(GetAmount(info.item), info);
    InventoryChanged.Raise(info);
    userSettings->SaveLocalSettings();
}

void InventoryService::AnnounceMergedAmounts()
{
    // From a copy, since listeners may change the inventory.
    const OrderedMap<std::string, int> merged = state->items;
    // Replaced before anything is raised, so that a change made by a listener updates the new
    // record and isn't overwritten afterwards. With 10 coins and 5 lives announced, a merge to 12
    // coins and 5 lives raises only the coins, with the amount 12.
    const OrderedMap<std::string, int> before = std::exchange(announced, merged);
    for (const auto& [item, amount] : merged)
        if (!before.contains(item) || before.at(item) != amount)
            InventoryChanged.Raise({item, amount, "merge"});
}

} // namespace fizzmere::player_state
