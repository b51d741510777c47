#include "player_state/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/ItemAmount.h"

namespace fizzmere::player_state {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    registry.Game().Add<InventoryItem>("Fizzmere.InventoryItem").Field("value", &InventoryItem::value);
    RegisterItemAmountTypes(registry.Game());
}

} // namespace fizzmere::player_state
