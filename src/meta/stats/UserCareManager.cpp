/*
 * Keeps a stored count of what is spent from the items in care, so that a start after a crash can
 * return it. StartCare and StopCare maintain the set of watched items, and the inventory
 * subscription exists only while that set has entries. OnInventoryChanged adds each decrease to
 * the item's counter in the preferences. The constructor reads those counters back before it
 * clears them.
 */
#include "meta/stats/UserCareManager.h"

#include "player_state/inventory/InventoryManager.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::meta {

using namespace player_state;
using runtime::VelmoraPlayerPrefs;

namespace {

constexpr std::string_view CounterPrefix = "UserCareManagerItemUsed";

Ref<UserCareManager>& Slot()
{
    // Allocated once and never deleted, so the slot remains usable while other static objects are
    // destroyed at exit.
    static auto& manager = *new Ref<UserCareManager>;
    return manager;
}

} // namespace

Ref<UserCareManager> UserCareManager::CreateInstance(Ref<IInventoryManager> inventory, bool crashedInLastSession)
{
    // The constructor restores the items before the slot is assigned, so Instance() doesn't return
    // the new manager until that is done.
    return Slot() = New<UserCareManager>(std::move(inventory), crashedInLastSession);
}

Ref<UserCareManager> UserCareManager::Instance()
{
    return Slot();
}

const std::vector<InventoryItem>& UserCareManager::AllItems()
{
    static const std::vector<InventoryItem> items{
        InventoryItem::Coin,
        InventoryItem::BoosterRocket,
        InventoryItem::BoosterBomb,
        InventoryItem::BoosterMagic,
        InventoryItem::BoosterClearSingle,
        InventoryItem::BoosterClearHorizontal,
        InventoryItem::BoosterClearVertical,
        InventoryItem::BoosterClearRandom,
        InventoryItem::BoosterClear3Rows,
    };
    return items;
}

UserCareManager::UserCareManager(Ref<IInventoryManager> inventory, bool crashReported) : inventory(std::move(inventory))
{
    // Must come before ClearSavedItems, which sets the counters to 0. After a normal exit the
    // counters are dropped without being returned.
    if (crashReported)
        RestoreCountedItems();
    ClearSavedItems();
}

void UserCareManager::RestoreCountedItems()
{
    for (const InventoryItem& item : AllItems())
    {
        const int used = VelmoraPlayerPrefs::GetInt(CounterName(item));
        if (used <= 0)
            continue;
        inventory->Add(item, used, "UserCareRestore");
        // Set only when something was really returned; a crash with nothing counted leaves it
        // false.
        crashedInLastSession = true;
    }
}

void UserCareManager::StartCare(const InventoryItem& item)
{
    // Checked before the insert: only the first item subscribes, so a decrease isn't counted
    // twice.
    if (itemsToCareAbout.empty())
        inventory->InventoryChanged.Subscribe(this, &UserCareManager::OnInventoryChanged);
    itemsToCareAbout.insert(item.value);
}

void UserCareManager::StopCare(const InventoryItem& item)
{
    // The counter keeps its value here; only ClearSavedItems sets it back to 0.
    itemsToCareAbout.erase(item.value);
    if (itemsToCareAbout.empty())
        inventory->InventoryChanged.UnsubscribeAll(this);
}

void UserCareManager::StartBoosterCare()
{
    for (const InventoryItem& item : AllItems())
        if (item != InventoryItem::Coin)
            StartCare(item);
}

void UserCareManager::StopBoosterCare()
{
    // Coins are passed over, so care that was started for them separately goes on.
    for (const InventoryItem& item : AllItems())
        if (item != InventoryItem::Coin)
            StopCare(item);
}

void UserCareManager::ClearSavedItems()
{
    itemsToCareAbout.clear();
    inventory->InventoryChanged.UnsubscribeAll(this);
    for (const InventoryItem& item : AllItems())
        VelmoraPlayerPrefs::SetInt(CounterName(item), 0);
}

void UserCareManager::OnInventoryChanged(const ItemChangeInfo& change) const
{
    // Gains are ignored, and so are items not in care.
    if (change.changeByAmount >= 0 || !itemsToCareAbout.contains(change.item))
        return;
    const std::string counter = CounterName(InventoryItem{change.item});
    // The change is negative, so subtracting it raises the count: 2 counted and a change of -3
    // give 5.
    VelmoraPlayerPrefs::SetInt(counter, VelmoraPlayerPrefs::GetInt(counter) - change.changeByAmount);
    // The next moment may be a crash.
    VelmoraPlayerPrefs::WriteNow();
}

std::string UserCareManager::CounterName(const InventoryItem& item)
{
    return std::string(CounterPrefix) + item.value;
}

} // namespace fizzmere::meta
