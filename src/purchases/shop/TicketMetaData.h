#pragma once

#include "player_state/inventory/InventoryItemMetaData.h"

namespace fizzmere::purchases {

/// The definition of a tournament ticket.
class TicketMetaData : public player_state::InventoryItemMetaData
{};

} // namespace fizzmere::purchases
