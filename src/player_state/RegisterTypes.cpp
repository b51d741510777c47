#include "player_state/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "player_state/backup/UserSettingsBackupManager.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventorySystem.h"
#include "player_state/inventory/ItemAmount.h"
#include "player_state/settings/UserSettingsSystem.h"
#include "player_state/shop/ShopManager.h"
#include "player_state/timers/TimeTracker.h"

namespace fizzmere::player_state {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterUserSettingsTypes(registry.Package("user-settings"));
    registry.Game().Add<InventoryItem>("Fizzmere.InventoryItem").Field("value", &InventoryItem::value);
    RegisterItemAmountTypes(registry.Game());
    RegisterInventoryTypes(registry.Package("inventory"));
    RegisterBackupTypes(registry.Package("user-settings-backup"));
    TimeTracker::RegisterTypes(registry.Package("time-tracking"));
    ShopManager::RegisterTypes(registry.Game());
}

} // namespace fizzmere::player_state
