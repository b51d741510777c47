#pragma once

#include "core/object/Ref.h"
#include "player_state/inventory/InventoryItem.h"

#include <set>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::player_state {
class IInventoryManager;
struct ItemChangeInfo;
} // namespace fizzmere::player_state

namespace fizzmere::meta {

/// Gives back the coins and boosters that a purchase had spent when the game crashed. While an item is in care, each
/// of its decreases is counted on the device at once; the next start returns the counts after a crash, and forgets
/// them in any case.
class UserCareManager : public Object
{
public:
    using InventoryItem = player_state::InventoryItem;

    /// Makes the one manager, which returns what the last session counted if that session crashed.
    static Ref<UserCareManager> CreateInstance(Ref<player_state::IInventoryManager> inventory,
                                               bool crashedInLastSession);
    static Ref<UserCareManager> Instance();

    void StartCare(const InventoryItem& item);
    void StopCare(const InventoryItem& item);
    void StartBoosterCare();
    void StopBoosterCare();

    /// Ends all care and forgets the counts.
    void ClearSavedItems();

    /// Whether anything was given back at this start; until ResetCrashCheck.
    bool CrashedInLastSession() const { return crashedInLastSession; }
    void ResetCrashCheck() { crashedInLastSession = false; }

    static const std::vector<InventoryItem>& AllItems();

private:
    friend Access;
    UserCareManager(Ref<player_state::IInventoryManager> inventory, bool crashReported);

    void RestoreCountedItems();
    void OnInventoryChanged(const player_state::ItemChangeInfo& change) const;
    static std::string CounterName(const InventoryItem& item);

    Ref<player_state::IInventoryManager> inventory;
    std::set<std::string> itemsToCareAbout;
    bool crashedInLastSession = false;
};

} // namespace fizzmere::meta
