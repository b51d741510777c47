#include "player_state/RegisterTypes.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::player_state {

void RegisterTypes([[maybe_unused]] TypeRegistry& registry)
{
    // Scans report types in this order.
}

} // namespace fizzmere::player_state
