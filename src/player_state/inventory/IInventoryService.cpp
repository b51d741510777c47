/*
 * Checks an item id for callers that cannot go on without a definition, throwing an argument error
 * that names it.
 */
#include "player_state/inventory/IInventoryService.h"

#include "core/Error.h"

namespace fizzmere::player_state {

void IInventoryService::RequireItem(const std::string& item) const
{
    if (!DoesItemExist(item))
        throw Error(ErrorKind::Argument, "The item " + item + " doesn't exist in the inventory definitions database");
}

} // namespace fizzmere::player_state
