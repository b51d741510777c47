#include "game/boot/providers/StatefulParameters.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryItem.h"

#include <fmt/format.h>

namespace fizzmere::game {

Any UserLivesStatefulParameter::GetValue() const
{
    return inventoryService->GetAmount(player_state::InventoryItem::Life);
}

const Type& UserLivesStatefulParameter::GetValueType() const
{
    return TypeOf<int>();
}

std::string UserLivesStatefulParameter::ToString() const
{
    return fmt::format("UserLivesStatefulParameter {{ InventoryService = {} }}", inventoryService->ToString());
}

foundation::SystemBuilder StatefulParametersSystemComposer()
{
    return [](Ref<analytics::IAnalytics> analytics, Ref<player_state::IInventoryService> inventoryService) {
        // TODO(live-features): first the active feature instances and the active feature types.
        analytics->Register(New<UserLivesStatefulParameter>(inventoryService));
    };
}

} // namespace fizzmere::game
