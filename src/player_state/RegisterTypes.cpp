#include "player_state/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/ItemAmount.h"
#include "player_state/settings/UserSettingsSystem.h"

namespace fizzmere::player_state {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    RegisterUserSettingsTypes(registry.Package("user-settings"));
    registry.Game().Add<InventoryItem>("Fizzmere.InventoryItem").Field("value", &InventoryItem::value);
    RegisterItemAmountTypes(registry.Game());
}

} // namespace fizzmere::player_state
